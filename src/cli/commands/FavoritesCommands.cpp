// brenvolt-cli import --favorites / --firefox / --chromium and validate
// --favorites: the favorites folder and the browsers' bookmarks, by the same
// jobs as the program's windows.
#include <unistd.h>

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "transfer/BrowserImportJob.h"
#include "transfer/FavoritesImportJob.h"
#include "transfer/FavoritesMessages.h"
#include "validator/FavoritesValidationJob.h"
#include "validator/LinkTestSteps.h"

namespace bv {
namespace {

// "Testing Link n of total" on standard error, only for a person watching a terminal.
class TestingProgress final : public JobProgress {
 public:
  // Whether standard error is a terminal is settled once, here. The timer starts now too, so a run
  // that ends within 100 ms shows no progress at all.
  explicit TestingProgress(QTextStream& err) : err_(err), show_(isatty(STDERR_FILENO) == 1) {
    since_.start();
  }
  ~TestingProgress() override {
    // Goes back to the start of the line and erases it, so the next output begins on a clean line.
    // It is skipped when nothing was shown, which keeps control codes out of a redirected standard
    // error.
    if (shown_) err_ << "\r\033[K" << Qt::flush;
  }
  void setText(const QString& text) override {
    // At most one text per 100 ms is written and the others are dropped. With texts at 40, 120 and
    // 180 ms only the second appears, and the next can follow from 220 ms on.
    if (!show_ || since_.elapsed() < 100) return;
    since_.restart();
    shown_ = true;
    // The carriage return overwrites the previous text, and the three blanks cover what is left of
    // one up to three characters longer.
    err_ << '\r' << text << "   " << Qt::flush;
  }
  void setProgress(qint64, qint64) override {}

 private:
  QTextStream& err_;
  bool show_;
  bool shown_ = false;
  QElapsedTimer since_;
};

class Quiet final : public JobProgress {
 public:
  void setText(const QString&) override {}
  void setProgress(qint64, qint64) override {}
};

// Attaches the session's storage and messages for the run only and detaches them before returning.
// The job belongs to the caller, who can still read its results afterwards, as validateFavorites
// does. Returns 1 on failure, otherwise 0.
int runJob(CliSession& s, Job& job, JobProgress& progress) {
  job.attach(&s.storage(), &s.messages());
  const std::atomic_bool never{false};
  const JobResult result = job.run(progress, never);
  job.attach(nullptr, nullptr);
  if (!result.ok()) return 1;
  if (!result.text.isEmpty()) s.out() << result.text << '\n';
  return 0;
}

// Settles on one profile before a job is made: the one named on the command line, or else the only
// one there is. No profile, an unknown name, or several with none named ends the command without
// importing.
int importProfile(CliSession& s, BrowserKind kind) {
  const QString browser = browserKindName(kind);
  const std::vector<BrowserProfile> profiles = browserProfiles(kind);
  QStringList names;
  for (const BrowserProfile& p : profiles) names << p.label();
  std::optional<BrowserProfile> profile;
  if (!s.words().isEmpty()) {
    profile = findBrowserProfile(kind, profiles, s.words().front());
    if (!profile) {
      s.messages().show(msg::unknownBrowserProfile(browser, s.words().front(), names));
      return 1;
    }
  } else if (profiles.empty()) {
    s.messages().show(msg::noBrowserProfile(browser, profileFolders(kind)));
    return 1;
  } else if (profiles.size() > 1) {
    return s.refuse(QStringLiteral("%1 has several profiles; name one (import --%2 PROFILE):\n  %3")
                        .arg(browser, browser.toLower(), names.join(QStringLiteral("\n  "))));
  } else {
    profile = profiles.front();
  }
  // Every branch that leaves the profile unset has returned by now, so the optional holds a value
  // here.
  BrowserImportJob job(*profile);
  Quiet quiet;
  return runJob(s, job, quiet);
}

}  // namespace

// Expects at least one of the three source flags to be set, as importDocument makes sure before
// calling; the option check below takes the first entry of the list.
int importBookmarks(CliSession& s) {
  QStringList sources;
  for (const char* source : {"favorites", "firefox", "chromium"})
    if (s.flag(QLatin1String(source))) sources << QStringLiteral("--%1").arg(QLatin1String(source));
  // With --favorites and --firefox both given, the error reads "import: --favorites and --firefox
  // are one each".
  if (sources.size() > 1)
    return s.usageError(QStringLiteral("import: %1 are one each").arg(sources.join(" and ")));
  for (const char* option : {"type", "category"})
    if (s.hasOption(QLatin1String(option)))
      return s.usageError(
          QStringLiteral("import %1 takes no --%2").arg(sources.front(), QLatin1String(option)));
  if (s.flag(QStringLiteral("firefox"))) return importProfile(s, BrowserKind::Firefox);
  if (s.flag(QStringLiteral("chromium"))) return importProfile(s, BrowserKind::Chromium);
  // The folder word is optional: value(0) gives an empty string when there is none, where an index
  // would run past the end of the list.
  FavoritesImportJob job(s.words().value(0));
  Quiet quiet;
  return runJob(s, job, quiet);
}

int validateFavorites(CliSession& s) {
  if (s.hasOption(QStringLiteral("query")))
    return s.usageError(QStringLiteral("validate --favorites takes no --query"));
  ValidationOptions options;
  if (const int status = readValidateOptions(s, options)) return status;
  FavoritesValidationJob job(options, s.words().value(0));
  TestingProgress progress(s.err());
  // Started after the options are read, so the time in the summary is that of the run.
  QElapsedTimer clock;
  clock.start();
  if (runJob(s, job, progress) != 0) return 1;
  // Sorted by row number, so the failures are printed in the order of the job's list; each row is
  // also the index into its entries.
  QList<int> failed = job.failed().values();
  std::sort(failed.begin(), failed.end());
  for (int row : failed) {
    const FavoritesEntry& e = job.list().entries[size_t(row)];
    if (s.json())
      s.out() << QJsonDocument(QJsonObject{{QStringLiteral("Shortcut"), e.shortcut},
                                           {QStringLiteral("URL"), e.url},
                                           {QStringLiteral("Verdict"), QStringLiteral("failed")},
                                           {QStringLiteral("Reason"), job.reasons().value(row)}})
                     .toJson(QJsonDocument::Compact)
              << '\n';
    else
      s.out() << "failed\t" << e.shortcut << '\t' << e.url << '\t' << job.reasons().value(row)
              << '\n';
  }
  // With JSON output the summary goes to standard error, so it does not mix with the records on
  // standard output.
  QTextStream& summary = s.json() ? s.err() : s.out();
  // What neither passed nor failed: 50 tested, 45 passed and 3 failed leave 2 undetermined. They
  // are mentioned in the summary but do not change the exit status.
  const qsizetype undetermined = job.tested() - job.passed() - failed.size();
  summary << "Tested " << job.tested() << " shortcuts in "
          << QString::number(clock.elapsed() / 1000.0, 'f', 1) << " s: " << job.passed()
          << " passed, " << failed.size() << " failed";
  if (undetermined) summary << ", " << undetermined << " undetermined";
  summary << Qt::endl;
  return failed.isEmpty() ? 0 : 3;
}

}  // namespace bv
