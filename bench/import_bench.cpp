// Measures the document import on generated bookmark files (the shared
// benchmark generator, seeded, so the same file every time): N = 10,000 and
// 100,000 bookmarks into an empty database with "Make Best Guess", pinned to
// one core. Prints the wall time of reading alone and of the whole import,
// and the peak memory of the process.
//   import_bench [N ...]        (default: 10000 100000)
#include <sched.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "data/FileManager.h"
#include "formats/ReadDocument.h"
#include "transfer/ImportJob.h"

using namespace bv;
using namespace bv::bench;

namespace {

struct Counting final : DocumentEvents {
  void location(const FoundLocation&) override { ++found; }
  qint64 found = 0;
};

// One core: the first the process may run on.
void pinToOneCore() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  for (int c = 0; c < CPU_SETSIZE; ++c) {
    if (!CPU_ISSET(c, &allowed)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(c, &one);
    if (sched_setaffinity(0, sizeof one, &one) == 0) std::printf("pinned to core %d\n", c);
    return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QList<int> sizes;
  for (int i = 1; i < argc; ++i) sizes << std::atoi(argv[i]);
  if (sizes.isEmpty()) sizes = {10000, 100000};
  const QString generator = QStringLiteral(BRENVOLT_SHARED_BENCH "/gen_bookmarks.py");
  if (!QFile::exists(generator)) {
    std::fprintf(stderr, "no generator at %s\n", qPrintable(generator));
    return 2;
  }
  pinToOneCore();
  QTemporaryDir dir;
  QuietMessages messages;
  for (int n : sizes) {
    const QString file = dir.filePath(QStringLiteral("bm%1.html").arg(n));
    if (QProcess::execute(QStringLiteral("python3"),
                          {generator, QStringLiteral("-n"), QString::number(n),
                           QStringLiteral("-o"), file}) != 0) {
      std::fprintf(stderr, "the generator failed\n");
      return 2;
    }
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    Counting counting;
    QElapsedTimer t;
    t.start();
    readDocument(f, DocumentType::Html, counting);
    const double read = seconds(t);

    const QString home = dir.filePath(QStringLiteral("store%1").arg(n));
    QDir().mkpath(home);
    Storage storage(
        StorageOptions{home, QStringLiteral("bench-owner-passphrase-0123456789ab"), 10000});
    ImportJob job(ImportChoices{file, DocumentType::Html, CategoryMethod::BestGuess, {}});
    job.attach(&storage, &messages);
    NoProgress progress;
    const std::atomic_bool never{false};
    t.start();
    const JobResult r = job.run(progress, never);
    const double whole = seconds(t);
    std::printf("%d bookmarks (%.1f MB): reading alone %.3f s (%lld links); import %.3f s: %s\n", n,
                static_cast<double>(f.size()) / 1e6, read, static_cast<long long>(counting.found),
                whole, qPrintable(r.text));
  }
  std::printf("peak memory: %.1f MB\n", peakMegabytes());
  return 0;
}
