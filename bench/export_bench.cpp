// Measures the export on 100,000 locations in 100 categories, each category with
// its five fragments: one run of each of the five types, in location order, with
// site info and rating on (the longest lines) and off, pinned to one core. Prints
// each run's time and output size, and the peak memory of the process. The
// first of the five runs of a type makes its files; the others replace them.
// Arguments: the number of locations (100,000), and a part of a type's text to
// run only the types that hold it.
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "data/CategoryRelations.h"
#include "formats/ExportTypes.h"
#include "locations/CategoryRules.h"
#include "transfer/ExportJob.h"

using namespace bv;
using namespace bv::bench;

namespace {
// Processor time of the process (user and system) in seconds.
double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Stays on the first core the process may use, so the figures are one core's.
int pinToOneCore() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return -1;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(c, &one);
      return sched_setaffinity(0, sizeof one, &one) == 0 ? c : -1;
    }
  return -1;
}

qint64 outputBytes(const QString& dir) {
  qint64 n = 0;
  for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files))
    if (!f.fileName().startsWith(QLatin1String("URL"))) n += f.size();
  return n;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int total = argc > 1 ? std::atoi(argv[1]) : 100000;
  // A second argument keeps only the types whose text holds it (for profiling one type).
  const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  const int categories = 100;
  const int core = pinToOneCore();
  QTemporaryDir dir;
  QuietMessages messages;
  StorageOptions options{dir.path(), QStringLiteral("bench-owner-passphrase-0123456789ab"), 10000};
  // The store is built by a child process, so the peak memory below is the export's alone.
  const pid_t builder = fork();
  if (builder == 0) {
    Storage storage(options);
    CategoryRelations rel(storage, messages);
    rel.open();
    for (int c = 0; c < categories; ++c) {
      CategoryRecord cat{QStringLiteral("Category %1").arg(c, 3, 10, QLatin1Char('0')), 0, {}};
      rel.categories().insert(cat);
      for (const QString& type : fragmentTypes()) {
        CatHTMLRecord h{cat.Category, type,
                        QStringLiteral("<p>%1 of %2</p>").arg(type, cat.Category)};
        rel.fragments().insert(h);
      }
    }
    LocationsFile& locations = rel.locations();
    locations.beginBatch();
    for (int i = 0; i < total; ++i) {
      LocationRecord r = benchLocation(i, total, categories);
      locations.insert(r);
    }
    locations.flushBatch();
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  waitpid(builder, &status, 0);
  Storage storage(options);
  std::printf("%d locations in %d categories, each with 5 fragments; pinned to core %d\n", total,
              categories, core);
  std::printf("each export run 5 times: the best and the median time\n");

  const QString out = dir.filePath(QStringLiteral("out"));
  QDir().mkpath(out);
  bool allUnder = true;
  {
    // The reading alone: a type that writes nothing still reads every location.
    ExportSettings s;
    s.fileName = out + QStringLiteral("/none.txt");
    s.order = QStringLiteral("Location");
    ExportJob job(s, true, QDate(1999, 8, 19));
    job.attach(&storage, &messages);
    NoProgress progress;
    const std::atomic_bool never{false};
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < (qEnvironmentVariableIsSet("EXPORT_BENCH_READ_LOOP") ? 20 : 1); ++i)
      job.run(progress, never);
    std::printf(
        "reading alone (no type, nothing written; the first read, which also decrypts the "
        "file's pages into the cache): %.3f s\n",
        static_cast<double>(t.nsecsElapsed()) / 1e9);
  }
  // Location order with both flags on and off, then description order (no
  // category sections; its key does not carry the exported fields) with both on.
  struct Run {
    bool flags;
    const char* order;
  };
  for (const Run run : {Run{true, "Location"}, Run{false, "Location"}, Run{true, "Description"}}) {
    const bool flags = run.flags;
    for (ExportType type : {ExportType::HtmlTable, ExportType::HtmlSimple, ExportType::HtmlFrame,
                            ExportType::Ascii, ExportType::CommaDelimited}) {
      if (!only.isEmpty() && !exportTypeText(type).contains(only)) continue;
      QDir(out).removeRecursively();
      QDir().mkpath(out);
      ExportSettings s;
      s.fileName =
          out + (isHtml(type) ? QStringLiteral("/links.htm") : QStringLiteral("/links.txt"));
      s.type = exportTypeText(type);
      s.categories = QStringLiteral("All");
      s.order = QString::fromLatin1(run.order);
      s.siteInfo = s.rating = flags;
      ExportJob job(s, true, QDate(1999, 8, 19));
      job.attach(&storage, &messages);
      NoProgress progress;
      const std::atomic_bool never{false};
      std::vector<double> times, cpus;
      bool ok = true;
      for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        const double cpu0 = cpuSeconds();
        ok = job.run(progress, never).ok() && ok;
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e9);
        cpus.push_back(cpuSeconds() - cpu0);
      }
      std::sort(times.begin(), times.end());
      std::sort(cpus.begin(), cpus.end());
      allUnder = allUnder && times[2] < 0.3;
      std::printf(
          "%-16s %-11s order, site info and rating %-3s: %lld locations in %.3f s best, %.3f s "
          "median (processor %.3f s), %6.1f MB written%s\n",
          qPrintable(s.type), run.order, flags ? "on" : "off",
          static_cast<long long>(job.written()), times[0], times[2], cpus[2],
          static_cast<double>(outputBytes(out)) / 1e6, ok ? "" : " (FAILED)");
    }
  }
  std::printf("peak memory: %.1f MB\n", peakMegabytes());
  std::printf("every median under 0.3 s: %s\n", allUnder ? "yes" : "no");
  return 0;
}
