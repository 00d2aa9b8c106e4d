// Drives the real brenvolt-cli against one set of files: many writers at once
// (with a long-lived connection open, as the program would have it), counting
// false "Invalid Key" reports, lost adds and the largest journal or log file;
// then a kill loop over a category rename and delete of a category with many
// locations, checking after every kill that categories, fragments and
// locations are all changed or all as before. Prints its figures and stops
// by itself.
//
// Usage: store_stress_bench [--cli PATH] [--writers N] [--seconds S] [--kills N]
//                           [--locations N]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>

#include "data/CategoryRelations.h"

extern char** environ;

using namespace bv;

namespace {

// The storages opened in this process and the commands started by runCli must use the same
// passphrase, or they could not read each other's files.
const QString kPassphrase = QStringLiteral("stress-owner-passphrase-0123456789");

class QuietMessages final : public MessageService {
 public:
  Button ask(const Message& m) override { return m.defaultButton; }
  [[noreturn]] void halt(const QString& t) override {
    std::fprintf(stderr, "halt: %s\n", qPrintable(t));
    std::exit(1);
  }
};

// How one command ended. A status of -1 means there is no exit code: the command was ended by a
// signal, which sets killed, or it could not be started.
struct Run {
  bool killed = false;
  int status = -1;
  QByteArray out, err;
};

// Runs the command line on `folder`; kills it after `killAfterUs` when that is not negative.
Run runCli(const QString& cli, const QString& folder, const QStringList& args,
           const QString& scratch, qint64 killAfterUs = -1) {
  // Output goes to files and not to pipes, so a command cannot block on a full pipe while this
  // side waits for it, and what a killed command wrote can still be read. Commands running at the
  // same time need different scratch names.
  const QByteArray outPath = (scratch + QStringLiteral(".out")).toLocal8Bit();
  const QByteArray errPath = (scratch + QStringLiteral(".err")).toLocal8Bit();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<QByteArray> words{cli.toLocal8Bit()};
  for (const auto& a : args) words.push_back(a.toUtf8());
  // The pointers lead into the byte arrays of words, which must therefore stay alive and unchanged
  // until the spawn. The null pointer ends the list, as it does for envp below.
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<QByteArray> envWords{"BRENVOLT_HOME=" + folder.toLocal8Bit(),
                                   "BRENVOLT_PASSPHRASE=" + kPassphrase.toUtf8()};
  // Settings of the caller that begin with BRENVOLT_ are left out, so the command sees just the
  // two set above. The 9 is the length of that prefix.
  for (char** e = environ; *e; ++e)
    if (strncmp(*e, "BRENVOLT_", 9) != 0) envWords.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& w : envWords) envp.push_back(w.data());
  envp.push_back(nullptr);

  Run r;
  pid_t pid = 0;
  // posix_spawn returns an error number and does not search PATH, so cli must be a path. On
  // failure the result keeps its defaults: not killed, status -1, no output.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return r;
  }
  posix_spawn_file_actions_destroy(&actions);
  // A command that has already ended stays a zombie until waitpid, so its process number cannot
  // have passed to another process. The signal then changes nothing, and the command's own exit
  // status is reported.
  if (killAfterUs >= 0) {
    usleep(static_cast<useconds_t>(killAfterUs));
    kill(pid, SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  r.killed = WIFSIGNALED(status);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  QFile o(QString::fromLocal8Bit(outPath)), e(QString::fromLocal8Bit(errPath));
  if (o.open(QIODevice::ReadOnly)) r.out = o.readAll();
  if (e.open(QIODevice::ReadOnly)) r.err = e.readAll();
  return r;
}

// The listings give one JSON object a line. A line that cannot be parsed becomes an empty object,
// so its fields read as empty texts.
QList<QJsonObject> jsonLines(const QByteArray& text) {
  QList<QJsonObject> rows;
  for (const auto& line : text.split('\n'))
    if (!line.isEmpty()) rows << QJsonDocument::fromJson(line).object();
  return rows;
}

// The largest journal, log or super-journal seen beside the table files.
class JournalWatch {
 public:
  explicit JournalWatch(QString folder) : folder_(std::move(folder)) {}
  // Looks at the folder about every 2 ms. A file that comes and goes between two looks is missed,
  // so the sizes are the largest seen, not a proven maximum.
  void start() {
    thread_ = std::thread([this] {
      while (!stop_) {
        sample();
        usleep(2000);
      }
    });
  }
  // Must follow start() before the watch is destroyed, because destroying a std::thread that has
  // not been joined ends the program.
  void stop() {
    stop_ = true;
    thread_.join();
  }
  // Called from the watching thread and from outside, so the lock guards the map. A file deleted
  // between the listing and the stat is passed over, which is normal for journals.
  void sample() {
    for (const auto& name : QDir(folder_).entryList(QDir::Files | QDir::Hidden)) {
      const QString kind = kindOf(name);
      if (kind.isEmpty()) continue;
      struct stat st {};
      if (::stat(QFile::encodeName(QDir(folder_).filePath(name)).constData(), &st) != 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      largest_[kind] = qMax(largest_.value(kind), static_cast<qint64>(st.st_size));
    }
  }
  // Gives the mark without its dash, "wal" for "URLDATA.db-wal", and an empty text for other
  // files. The mark may stand anywhere in the name, so names with more text after it count too.
  static QString kindOf(const QString& name) {
    for (const char* k : {"-wal", "-shm", "-journal", "-mj"})
      if (name.contains(QLatin1String(k))) return QString::fromLatin1(k + 1);
    return {};
  }
  QMap<QString, qint64> largest() {
    std::lock_guard<std::mutex> lock(mutex_);
    return largest_;
  }
  // The journal and log files still there.
  QStringList left() const {
    QStringList out;
    for (const auto& name : QDir(folder_).entryList(QDir::Files | QDir::Hidden))
      if (!kindOf(name).isEmpty())
        out << QStringLiteral("%1 (%2 bytes)")
                   .arg(name)
                   .arg(QFileInfo(QDir(folder_).filePath(name)).size());
    return out;
  }

 private:
  QString folder_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  QMap<QString, qint64> largest_;
};

// Sizes are given in KB with one decimal: 1536 bytes of "wal" read as "wal 1.5 KB".
QString sizes(const QMap<QString, qint64>& m) {
  QStringList parts;
  for (auto it = m.begin(); it != m.end(); ++it)
    parts << QStringLiteral("%1 %2 KB").arg(it.key()).arg(it.value() / 1024.0, 0, 'f', 1);
  return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

// Fills a new store with the category under test and with "Other", which has one fragment and 50
// locations. No change touches "Other", so damage to it shows in the comparison of states. The
// storage is closed on return, before other processes use the files.
void seed(const QString& folder, const QString& category, int locations, int fragments) {
  QuietMessages messages;
  Storage storage(StorageOptions{folder, kPassphrase, 10000});
  CategoryRelations rel(storage, messages);
  rel.open();
  for (const QString& name : {category, QStringLiteral("Other")}) {
    CategoryRecord c{name, 0, QStringLiteral("about %1").arg(name)};
    rel.categories().insert(c);
  }
  const QStringList types{html::kBeforeCategory, html::kAfterCategory, html::kReplaceTitle};
  // At most three fragments, one for each type listed; a larger number asked for is cut to that.
  for (int i = 0; i < fragments && i < types.size(); ++i) {
    CatHTMLRecord h{category, types[i], QStringLiteral("<p>%1</p>").arg(i)};
    rel.fragments().insert(h);
  }
  CatHTMLRecord other{QStringLiteral("Other"), html::kBeforeCategory, QStringLiteral("<hr>")};
  rel.fragments().insert(other);
  rel.locations().beginBatch();
  // The first locations go to the category under test and the last 50 to "Other": with 20,000
  // asked for, numbers 20000 to 20049.
  for (int i = 0; i < locations + 50; ++i) {
    LocationRecord r;
    r.Location = QStringLiteral("https://site%1.example.org/page.html").arg(i);
    r.Category = i < locations ? category : QStringLiteral("Other");
    r.Description = QStringLiteral("Site %1").arg(i);
    rel.locations().tryInsert(r);
  }
  rel.locations().flushBatch();
}

// ---------------------------------------------------------------------------
// Many writers at once.

int concurrency(const QString& cli, int writers, int secondsToRun) {
  QTemporaryDir dir;
  // The store has a folder of its own, so the scratch files of the commands do not lie among the
  // table files that the watch lists.
  const QString folder = dir.path() + QStringLiteral("/store");
  QDir().mkpath(folder);
  seed(folder, QStringLiteral("Shared"), 1000, 1);

  JournalWatch watch(folder);
  watch.start();
  std::atomic<bool> stop{false};
  // The program's connection stays open the whole time and reads now and then.
  std::atomic<int> programReads{0}, programReadFailures{0};
  std::thread program([&] {
    QuietMessages messages;
    Storage storage(StorageOptions{folder, kPassphrase, 10000});
    LocationsFile locations(storage, messages);
    locations.open();
    while (!stop) {
      // The seed left 1,050 locations, so an empty page counts as a failed read just as a reported
      // failure does.
      const auto page = locations.readPage({QStringLiteral("K_Description")}, nullptr,
                                           LocationRecord{}, false, 40);
      (page.empty() || locations.readFailed() ? programReadFailures : programReads)++;
      locations.records();
      usleep(100000);
    }
  });

  // Guards the counters, the set of added addresses and the failure texts, which all writers
  // share.
  std::mutex mutex;
  int commands = 0, failures = 0, invalidKey = 0;
  std::set<QString> added;
  QStringList failureTexts;
  QElapsedTimer clock;
  clock.start();
  std::vector<std::thread> threads;
  for (int w = 0; w < writers; ++w)
    threads.emplace_back([&, w] {
      const QString scratch = dir.filePath(QStringLiteral("writer%1").arg(w));
      // The time is looked at between commands, so a command once started runs to its end. The
      // rate is worked out from the time measured after the joins, not from the seconds asked for.
      for (int n = 0; clock.elapsed() < secondsToRun * 1000; ++n) {
        const QString url = QStringLiteral("https://writer%1.example/%2").arg(w).arg(n);
        const Run r = runCli(
            cli, folder,
            {QStringLiteral("add"), url, QStringLiteral("--category"), QStringLiteral("shared"),
             QStringLiteral("--description"), QStringLiteral("from writer %1").arg(w)},
            scratch);
        // Taken after the command has ended. Held any earlier, it would make the writers take
        // turns and there would be no concurrency to measure.
        std::lock_guard<std::mutex> lock(mutex);
        ++commands;
        if (r.err.contains("Invalid Key")) ++invalidKey;
        if (r.status == 0) {
          // An address enters the set when its command reported success; these are the adds that
          // the listing has to show.
          added.insert(url);
        } else {
          ++failures;
          if (failureTexts.size() < 5) failureTexts << QString::fromUtf8(r.err).trimmed();
        }
      }
    });
  for (auto& t : threads) t.join();
  const double elapsed = clock.elapsed() / 1000.0;
  // Set after the writers have finished, so the long-lived connection is open during all their
  // commands. Its join closes that connection before the last sample and the listing.
  stop = true;
  program.join();
  watch.sample();

  const Run list = runCli(cli, folder, {QStringLiteral("list"), QStringLiteral("--json")},
                          dir.filePath(QStringLiteral("list")));
  std::set<QString> listed;
  for (const auto& o : jsonLines(list.out)) listed.insert(o.value("Location").toString());
  int lost = 0;
  // Counts reported adds that are missing from the listing. The listing also holds the 1,050
  // seeded locations, so its own total is expected to be larger than the number added.
  for (const auto& url : added) lost += listed.count(url) ? 0 : 1;
  watch.stop();
  const QStringList left = watch.left();

  std::printf("concurrency: %d writers for %.1f s: %d adds (%.0f per second), %d failed\n", writers,
              elapsed, commands, commands / elapsed, failures);
  for (const auto& t : failureTexts) std::printf("  failure: %s\n", qPrintable(t));
  std::printf("  \"Invalid Key\" reports: %d of %d commands (%.2f%%)\n", invalidKey, commands,
              commands ? 100.0 * invalidKey / commands : 0.0);
  std::printf("  adds reported done but not listed: %d of %zu; listed in all: %zu\n", lost,
              added.size(), listed.size());
  std::printf("  program's connection: %d reads, %d failed\n", programReads.load(),
              programReadFailures.load());
  std::printf("  largest journal or log file seen: %s\n", qPrintable(sizes(watch.largest())));
  std::printf("  left after the run: %s\n",
              left.isEmpty() ? "nothing" : qPrintable(left.join(QStringLiteral(", "))));
  return invalidKey == 0 && lost == 0 && failures == 0 ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Kills in the middle of a rename or delete.

struct State {
  // The names stay in the order listed, and the comparison of two states depends on that order.
  // The maps hold the number of fragments and locations under each category name.
  QStringList categories;
  QMap<QString, int> fragments, locations;
  bool operator==(const State&) const = default;
  // False when a fragment or location names a category that is not listed. Case is ignored, so
  // children under "huge" belong to "Huge".
  bool childrenHaveParents() const {
    for (const auto* children : {&fragments, &locations})
      for (auto it = children->begin(); it != children->end(); ++it)
        if (!categories.contains(it.key(), Qt::CaseInsensitive)) return false;
    return true;
  }
  QString describe() const {
    QStringList parts;
    for (const auto& c : categories)
      parts << QStringLiteral("%1 (%2 fragments, %3 locations)")
                   .arg(c)
                   .arg(fragments.value(c))
                   .arg(locations.value(c));
    for (const auto* children : {&fragments, &locations})
      for (auto it = children->begin(); it != children->end(); ++it)
        if (!categories.contains(it.key(), Qt::CaseInsensitive))
          parts << QStringLiteral("%1 orphaned under %2").arg(it.value()).arg(it.key());
    return parts.join(QStringLiteral("; "));
  }
};

// The state as the command line lists it; false when a listing failed.
bool readState(const QString& cli, const QString& folder, const QString& scratch, State* s) {
  *s = {};
  const Run c =
      runCli(cli, folder, {QStringLiteral("categories"), QStringLiteral("--json")}, scratch);
  const Run f =
      runCli(cli, folder, {QStringLiteral("fragments"), QStringLiteral("--json")}, scratch);
  const Run l = runCli(cli, folder, {QStringLiteral("list"), QStringLiteral("--json")}, scratch);
  // Also true for -1, so a listing that could not start or was ended by a signal counts as failed.
  if (c.status || f.status || l.status) {
    std::printf("  listing failed: %s%s%s\n", c.err.constData(), f.err.constData(),
                l.err.constData());
    return false;
  }
  for (const auto& o : jsonLines(c.out)) s->categories << o.value("Category").toString();
  for (const auto& o : jsonLines(f.out)) ++s->fragments[o.value("Category").toString()];
  for (const auto& o : jsonLines(l.out)) ++s->locations[o.value("Category").toString()];
  return true;
}

// Makes one folder a copy of the other. It is emptied first because QFile::copy does not replace a
// file, and because a journal left by a killed run must not lie beside the restored tables. Hidden
// files are included, and no process may be using either folder.
void copyFiles(const QString& from, const QString& to) {
  for (const auto& name : QDir(to).entryList(QDir::Files | QDir::Hidden))
    QFile::remove(QDir(to).filePath(name));
  for (const auto& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
    QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
}

int kills(const QString& cli, int points, int locations) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/store");
  const QString kept = dir.path() + QStringLiteral("/kept");
  QDir().mkpath(folder);
  QDir().mkpath(kept);
  const QString scratch = dir.filePath(QStringLiteral("run"));
  seed(folder, QStringLiteral("Huge"), locations, 3);
  // The copy is made before any command has run on the store, so each run can start again from the
  // seeded files.
  copyFiles(folder, kept);
  State before;
  if (!readState(cli, folder, scratch, &before)) return 1;

  // A command, the state it must leave when it completes, its mean run time in microseconds, and
  // the tally of how its killed runs ended.
  struct Change {
    const char* name;
    QStringList args;
    State done;
    qint64 runUs = 0;
    int killed = 0, unchanged = 0, changed = 0, broken = 0, refused = 0;
  };
  State renamed = before, deleted = before;
  // Both changes take "Huge" away. The rename then gets "Big" with the same counts, while the
  // delete is left with "Other" alone.
  for (State* s : {&renamed, &deleted}) {
    s->categories.removeAll(QStringLiteral("Huge"));
    s->fragments.remove(QStringLiteral("Huge"));
    s->locations.remove(QStringLiteral("Huge"));
  }
  renamed.categories << QStringLiteral("Big");
  // States compare in list order, so the new name must stand where the listing puts it: "Big"
  // before "Other".
  renamed.categories.sort(Qt::CaseInsensitive);
  renamed.fragments[QStringLiteral("Big")] = before.fragments.value(QStringLiteral("Huge"));
  renamed.locations[QStringLiteral("Big")] = before.locations.value(QStringLiteral("Huge"));
  std::vector<Change> changes{
      {"rename",
       {QStringLiteral("category"), QStringLiteral("rename"), QStringLiteral("Huge"),
        QStringLiteral("Big")},
       renamed},
      {"delete",
       {QStringLiteral("category"), QStringLiteral("delete"), QStringLiteral("Huge")},
       deleted}};

  // Two runs to the end tell how long each change takes, from start to exit.
  for (auto& c : changes) {
    for (int i = 0; i < 2; ++i) {
      copyFiles(kept, folder);
      QElapsedTimer t;
      t.start();
      const Run r = runCli(cli, folder, c.args, scratch);
      // Each of the two runs adds half its time, turned from nanoseconds into microseconds: runs
      // of 80 ms and 100 ms give 40,000 + 50,000 = 90,000.
      c.runUs += t.nsecsElapsed() / 2000;
      State s;
      // The finished change must give exactly the expected state. Otherwise the kill loop would
      // judge its results against a wrong pattern, so the test ends here.
      if (r.status != 0 || !readState(cli, folder, scratch, &s) || !(s == c.done)) {
        std::printf("%s to the end failed: %s %s\n", c.name, r.err.constData(),
                    qPrintable(s.describe()));
        return 1;
      }
    }
  }

  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < points; ++i) {
    // Even points kill a rename and odd points a delete. With an odd number of points the rename
    // gets the extra one, which is why perChange is rounded up.
    Change& c = changes[static_cast<size_t>(i % 2)];
    const int perChange = (points + 1) / 2;
    const int k = i / 2;
    // Kills fall in the middle of equal slices of the run. With 100 kills on a run of 100 ms they
    // come at 0.5, 1.5 and so on up to 99.5 ms, never at the very start or the full time.
    const qint64 at = c.runUs * (2 * k + 1) / (2 * perChange);
    copyFiles(kept, folder);
    const Run r = runCli(cli, folder, c.args, scratch, at);
    if (r.killed) ++c.killed;
    // The command ended before the signal with an error of its own. The state it left is still
    // checked below.
    if (!r.killed && r.status != 0) ++c.refused;
    State s;
    // This listing is the first to open the files after the kill. If they can no longer be read,
    // the run counts as broken.
    if (!readState(cli, folder, scratch, &s)) {
      ++c.broken;
      continue;
    }
    if (s == before && s.childrenHaveParents()) {
      ++c.unchanged;
    } else if (s == c.done && s.childrenHaveParents()) {
      ++c.changed;
    } else {
      // Neither the old state nor the finished one: some of the categories, fragments and
      // locations changed without the others. One such run makes the whole test fail.
      ++c.broken;
      std::printf("  %s killed at %.1f of %.1f ms: %s\n", c.name, at / 1000.0, c.runUs / 1000.0,
                  qPrintable(s.describe()));
    }
  }
  int broken = 0;
  std::printf("kill loop: %d kill points spread over each run (%.0f s)\n", points,
              clock.elapsed() / 1000.0);
  for (const auto& c : changes) {
    std::printf(
        "  %s of a category with %d locations (a run takes %.0f ms): %d killed; after the kill "
        "%d as before, %d fully changed, %d half-changed; %d refused\n",
        c.name, locations, c.runUs / 1000.0, c.killed, c.unchanged, c.changed, c.broken, c.refused);
    broken += c.broken;
  }
  return broken == 0 ? 0 : 1;
}

// Gives the number after the name, or the fallback when the name is missing or stands last. Text
// that is not a number reads as 0, which for --writers and --kills skips that part.
int option(const QStringList& args, const QString& name, int fallback) {
  const int i = args.indexOf(name);
  return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../brenvolt-cli");
  if (const int i = args.indexOf(QStringLiteral("--cli")); i >= 0 && i + 1 < args.size())
    cli = args[i + 1];
  // Made absolute so the path names a file directly, as posix_spawn needs.
  cli = QFileInfo(cli).absoluteFilePath();
  if (!QFileInfo(cli).isExecutable()) {
    std::fprintf(stderr, "no brenvolt-cli at %s (use --cli PATH)\n", qPrintable(cli));
    // 2 means the test could not start; a test that ran and failed gives 1.
    return 2;
  }
  std::printf("brenvolt-cli: %s\n", qPrintable(cli));
  // The results are joined with |=, so the kill loop still runs after a failed concurrency test
  // and either failure shows in the exit status.
  int status = 0;
  if (option(args, QStringLiteral("--writers"), 16) > 0)
    status |= concurrency(cli, option(args, QStringLiteral("--writers"), 16),
                          option(args, QStringLiteral("--seconds"), 30));
  if (option(args, QStringLiteral("--kills"), 200) > 0)
    status |= kills(cli, option(args, QStringLiteral("--kills"), 200),
                    option(args, QStringLiteral("--locations"), 20000));
  std::fflush(stdout);
  return status;
}
