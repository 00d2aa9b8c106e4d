// Measures the command line's listing over N locations (100,000 and 1,000,000
// when none is given): the generated bookmark file of the shared benchmark
// generator imported by `brenvolt-cli import`, then `brenvolt-cli list
// --json`, `list --json --order Location`, plain `list` and two queries of
// about 1% of the rows, each its wall time, the time its first line took (a
// listing written as it is read shows it long before the end), its processor
// time and the peak memory of its process, its output counted and thrown away.
//   list_bench [N ...]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArrayList>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Ran {
  double seconds = 0;
  double firstLine = 0;  // when the first line had come whole
  double processor = 0;  // the command's user and system time, its sort's threads included
  double peakMb = 0;
  long long lines = 0;
  int status = -1;
};

// Runs the command line with its output read through a pipe and counted.
Ran runCli(const QString& home, const QByteArrayList& args) {
  std::vector<QByteArray> words{QByteArray(BRENVOLT_CLI)};
  for (const auto& a : args) words.push_back(a);
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  QElapsedTimer t;
  t.start();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("BRENVOLT_HOME", home.toLocal8Bit().constData(), 1);
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  Ran r;
  char buffer[1 << 16];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    for (ssize_t i = 0; i < n; ++i)
      if (buffer[i] == '\n' && r.lines++ == 0)
        r.firstLine = static_cast<double>(t.nsecsElapsed()) / 1e9;
  close(out[0]);
  int status = 0;
  rusage u{};
  wait4(pid, &status, 0, &u);
  r.seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
  r.peakMb = static_cast<double>(u.ru_maxrss) / 1024.0;
  r.processor = static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {100000, 1000000};
  const QString generator =
      qEnvironmentVariable("BRENVOLT_SHARED_BENCH", QStringLiteral(BRENVOLT_SHARED_BENCH)) +
      QStringLiteral("/gen_bookmarks.py");
  if (!QFile::exists(generator)) {
    std::fprintf(stderr, "no generator at %s\n", qPrintable(generator));
    return 2;
  }
  for (int n : sizes) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bm%1.html").arg(n));
    if (QProcess::execute(
            QStringLiteral("python3"),
            {generator, QStringLiteral("-n"), QString::number(n), QStringLiteral("-o"), file}) != 0)
      return 2;
    const Ran import = runCli(dir.path(), {"import", file.toLocal8Bit()});
    std::printf("== %d bookmarks: import %.2f s (processor %.2f s), %.0f MB\n", n, import.seconds,
                import.processor, import.peakMb);
    const struct {
      const char* what;
      QByteArrayList args;
    } runs[] = {
        {"list --json", {"list", "--json"}},
        {"list --json --order Location", {"list", "--json", "--order", "Location"}},
        {"list", {"list"}},
        {"list --query (about 1%)", {"list", "--query", "Location CONTAINS 'sound-shell'"}},
        {"list --json --query (about 1%)",
         {"list", "--json", "--query", "Description BEGINS WITH 'Me'"}},
    };
    for (const auto& r : runs) {
      const Ran ran = runCli(dir.path(), r.args);
      std::printf(
          "%-32s %6.2f s (first line %5.2f s, processor %5.2f s), peak %6.1f MB, %lld lines, "
          "status %d\n",
          r.what, ran.seconds, ran.firstLine, ran.processor, ran.peakMb, ran.lines, ran.status);
    }
  }
  return 0;
}
