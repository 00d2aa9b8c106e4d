#pragma once
// What the benchmarks share: a message service that prints and takes the
// default answer, a job progress that is not shown, and the clock and memory
// figures they print.
#include <sys/resource.h>

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "data/Records.h"
#include "fakes/NoProgress.h"
#include "jobs/Job.h"
#include "platform/MessageService.h"

namespace bv::bench {

class QuietMessages final : public MessageService {
 public:
  Button ask(const Message& m) override {
    std::fprintf(stderr, "message: %s: %s\n", qPrintable(m.title), qPrintable(m.text));
    return m.defaultButton;
  }
  [[noreturn]] void halt(const QString& t) override {
    std::fprintf(stderr, "halt: %s\n", qPrintable(t));
    std::exit(1);
  }
};

using test::NoProgress;

inline double seconds(const QElapsedTimer& t) {
  return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

// The process's peak resident memory so far.
inline double peakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The i-th of `total` generated locations in `categories` categories ("Category 007"):
// an address of about 50 characters, a description, a rating and, for two of
// three, site information.
inline LocationRecord benchLocation(int i, int total, int categories) {
  LocationRecord r;
  r.Location = QStringLiteral("https://www.site%1.example.com/path/page%2.html").arg(i).arg(i % 97);
  r.Description =
      QStringLiteral("Description of site number %1 with some words").arg((i * 7919) % total);
  r.Category = QStringLiteral("Category %1").arg(i % categories, 3, 10, QLatin1Char('0'));
  r.Rating = i % 11;
  r.SiteInfo = i % 3 ? QStringLiteral("Notes on site %1: worth a visit.").arg(i) : QString();
  return r;
}

}  // namespace bv::bench
