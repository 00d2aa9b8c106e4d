// Measures the document import on generated bookmark files (the shared
// benchmark generator, seeded, so the same file every time): N bookmarks into
// an empty database with "Make Best Guess", each size in a process of its own.
// Prints the wall and processor time of reading alone and of the whole import,
// and the peak memory of the import's process. Then one line of L links (the
// shape of a minified page, no "</A>" after the links) imported as each of the
// three kinds of document (as a comma-delimited file, the title of one row):
// each search along the line must go on from where the last one ended, or the
// time grows with the square of the line. --one-core pins the run to one core
// (the import then reads and sorts on that core alone).
//   import_bench [N ...] [--line L ...] [--one-core]
//   (default: 100000 1000000 --line 100000)
#include <sched.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "BenchSupport.h"
#include "data/FileManager.h"
#include "formats/ReadDocument.h"
#include "transfer/ImportJob.h"

using namespace bv;
using namespace bv::bench;

namespace {

double processorSeconds();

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

// One line of `links` links, each without its closing tag, their texts with a quoted word.
QByteArray longLine(int links) {
  QByteArray line;
  line.reserve(qsizetype(links) * 52);
  for (int i = 0; i < links; ++i)
    line += "<A HREF=\"https://site" + QByteArray::number(i) + ".example/p\">Site \"" +
            QByteArray::number(i) + "\" ";
  return line + "\n";
}

void importLongLine(const QTemporaryDir& dir, MessageService& messages, int links) {
  // As HTML and as text the line itself; as a comma-delimited file the title of
  // a row under a header, the one field the line is then.
  const QByteArray line = longLine(links);
  const struct {
    DocumentType type;
    const char* name;
    QByteArray content;
  } kinds[] = {
      {DocumentType::Html, "HTML", line},
      {DocumentType::Text, "text", line},
      {DocumentType::Delimited, "comma-delimited", "url,title\nhttps://line.example/," + line}};
  for (const auto& kind : kinds) {
    const QString file = dir.filePath(QStringLiteral("line%1-%2").arg(links).arg(kind.name));
    {
      QFile out(file);
      out.open(QIODevice::WriteOnly | QIODevice::Truncate);
      out.write(kind.content);
    }
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    Counting counting;
    QElapsedTimer t;
    t.start();
    readDocument(f, kind.type, counting);
    const double read = seconds(t);
    const QString home = dir.filePath(QStringLiteral("line-%1-%2").arg(links).arg(kind.name));
    QDir().mkpath(home);
    Storage storage(
        StorageOptions{home, QStringLiteral("bench-owner-passphrase-0123456789ab"), 10000});
    ImportJob job(ImportChoices{file, kind.type, CategoryMethod::BestGuess, {}});
    job.attach(&storage, &messages);
    NoProgress progress;
    const std::atomic_bool never{false};
    t.start();
    const double cpu = processorSeconds();
    const JobResult r = job.run(progress, never);
    const double whole = seconds(t);
    std::printf(
        "one line of %d links (%.1f MB) as %s: reading alone %.3f s (%lld links); "
        "import %.3f s (processor %.2f s): %s\n",
        links, static_cast<double>(f.size()) / 1e6, kind.name, read,
        static_cast<long long>(counting.found), whole, processorSeconds() - cpu,
        qPrintable(r.text));
  }
}

// Processor time of the process so far, in seconds.
double processorSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QList<int> sizes, lines;
  bool line = false, oneCore = false, child = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--line") == 0)
      line = true;
    else if (std::strcmp(argv[i], "--one-core") == 0)
      oneCore = true;
    else if (std::strcmp(argv[i], "--child") == 0)
      child = true;
    else
      (line ? lines : sizes) << std::atoi(argv[i]);
  }
  if (sizes.isEmpty() && !line) {
    sizes = {100000, 1000000};
    lines = {100000};
  }
  // Several runs: each in a process of its own, so that each peak memory is its own.
  if (!child && sizes.size() + lines.size() > 1) {
    int status = 0;
    auto runAlone = [&](const QStringList& args) {
      QProcess p;
      p.setProcessChannelMode(QProcess::ForwardedChannels);
      p.start(QCoreApplication::applicationFilePath(),
              args + QStringList{QStringLiteral("--child")} +
                  (oneCore ? QStringList{QStringLiteral("--one-core")} : QStringList()));
      p.waitForFinished(-1);
      status |= p.exitCode();
    };
    for (int n : sizes) runAlone({QString::number(n)});
    for (int l : lines) runAlone({QStringLiteral("--line"), QString::number(l)});
    return status;
  }
  // The generator's folder may be named in the environment (a checkout kept elsewhere).
  const QString generator =
      qEnvironmentVariable("BRENVOLT_SHARED_BENCH", QStringLiteral(BRENVOLT_SHARED_BENCH)) +
      QStringLiteral("/gen_bookmarks.py");
  if (!sizes.isEmpty() && !QFile::exists(generator)) {
    std::fprintf(stderr, "no generator at %s\n", qPrintable(generator));
    return 2;
  }
  if (oneCore) pinToOneCore();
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
    const double cpu = processorSeconds();
    const JobResult r = job.run(progress, never);
    const double whole = seconds(t);
    std::printf(
        "%d bookmarks (%.1f MB): reading alone %.3f s (%lld links); import %.3f s (processor "
        "%.2f s): %s\n",
        n, static_cast<double>(f.size()) / 1e6, read, static_cast<long long>(counting.found), whole,
        processorSeconds() - cpu, qPrintable(r.text));
  }
  for (int links : lines) importLongLine(dir, messages, links);
  std::printf("peak memory: %.1f MB\n", peakMegabytes());
  return 0;
}
