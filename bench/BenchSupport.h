#pragma once
// What the benchmarks share: a message service that prints and takes the
// default answer, a job progress that is not shown, and the clock and memory
// figures they print.
#include <sys/resource.h>

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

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

}  // namespace bv::bench
