// The validate command of brenvolt-cli.
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <map>

#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/Paths.h"
#include "data/Storage.h"
#include "platform/IniFile.h"
#include "query/Query.h"
#include "validator/LinkTestSteps.h"
#include "validator/LinkValidation.h"

namespace bv {
namespace {

// Tests the stored locations' links and reports the verdicts. Settings come from the ini file,
// with the command line's options over them. Two callbacks on the LinkValidation do the reporting
// during the run: one draws the progress line, the other counts each outcome and prints it. They
// capture locals by reference, so those must live until run returns. Totals, reasons and turned
// verdicts follow a complete run; with --json they go to the error stream, which leaves only JSON
// lines on the output stream.
QString verdictName(LinkTestResult result) {
  switch (result) {
    case LinkTestResult::Passed:
      return QStringLiteral("passed");
    case LinkTestResult::Failed:
      return QStringLiteral("failed");
    default:
      return QStringLiteral("undetermined");
  }
}

// The summary's last lines: how many results gave each reason, most first.
void printReasonCounts(QTextStream& out, const std::map<QString, int>& counts) {
  // The map hands over its entries sorted by reason, and the stable sort keeps that order among
  // equal counts: B 3, A 3, C 9 comes out as C, A, B.
  std::vector<std::pair<QString, int>> sorted(counts.begin(), counts.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  // A field width stays set on the stream until it is changed, so it goes back to 0 after the
  // number; otherwise the reason and the line break would be padded too.
  for (const auto& [reason, n] : sorted)
    out << qSetFieldWidth(7) << n << qSetFieldWidth(0) << "  " << reason << '\n';
}

// The locations whose verdict turned since the last run.
void printChanged(QTextStream& out, const QString& heading, const QStringList& lines) {
  out << heading << " (" << lines.size() << "):\n";
  for (const QString& l : lines) out << "  " << l << '\n';
}

}  // namespace

// Returns 0 when the options are ready, else the status the caller has to return. After an error
// some of the options may already be changed.
int readValidateOptions(CliSession& s, ValidationOptions& options) {
  std::unique_ptr<IniFile> ini =
      openIniFile(QDir(configFolder()).filePath(QStringLiteral("BRENVOLT.INI")));
  options = readValidationOptions(*ini);
  if (s.flag(QStringLiteral("no-soft404"))) options.softNotFound = false;
  for (const char* name : {"concurrency", "per-host", "timeout"}) {
    const QString option = QLatin1String(name);
    if (!s.hasOption(option)) continue;
    bool ok = false;
    const int n = s.option(option).toInt(&ok);
    if (!ok || n < 1 || n > 3600)
      return s.usageError(QStringLiteral("--%1 needs a whole number from 1 to 3600").arg(option));
    if (option == QLatin1String("concurrency")) options.concurrency = n;
    if (option == QLatin1String("per-host")) options.perHost = n;
    if (option == QLatin1String("timeout")) {
      options.http.totalTimeoutMs = n * 1000;
      // The connect timeout is only ever lowered: with --timeout 5 the total is 5000 ms, a connect
      // timeout of 10000 ms becomes 5000, and one of 3000 stays.
      options.http.connectTimeoutMs = qMin(options.http.connectTimeoutMs, n * 1000);
    }
  }
  return 0;
}

int validateLocations(CliSession& s) {
  if (s.flag(QStringLiteral("favorites"))) return validateFavorites(s);
  if (!s.words().isEmpty())
    return s.usageError(QStringLiteral("validate: a word too many (%1)").arg(s.words().front()));
  ValidationOptions options;
  if (const int status = readValidateOptions(s, options)) return status;
  const CompiledQuery query = s.queryOption();
  if (!query.ok()) return s.refuse(query.error->message);
  const bool json = s.json();
  QTextStream& out = s.out();
  QTextStream& err = s.err();
  LinkValidation validation(s.storage(), s.messages(), options);
  validation.setFilter(query.filter);

  // A progress line only for a person watching a terminal.
  const bool terminal = isatty(fileno(stderr)) == 1;
  QElapsedTimer sinceLine;
  sinceLine.start();
  validation.onProgress = [&](qint64 met, qint64 total) {
    // Redraws at most every 100 ms, but lets the last call through whatever the time, so that the
    // line ends on the full count.
    if (!terminal || (met < total && sinceLine.elapsed() < 100)) return;
    sinceLine.restart();
    err << "\rTesting Link " << met << " of " << total << "   " << Qt::flush;
  };
  const bool changedOnly = s.flag(QStringLiteral("changed-only"));
  int passed = 0, failed = 0, undetermined = 0;
  std::map<QString, int> reasons;
  QStringList failingNow, passingNow;
  validation.onTested = [&](const LinkOutcome& o) {
    passed += o.result == LinkTestResult::Passed;
    failed += o.result == LinkTestResult::Failed;
    // Whatever is neither passed nor failed counts here, as in verdictName, so the three counters
    // add up to the number of outcomes.
    undetermined += o.result != LinkTestResult::Passed && o.result != LinkTestResult::Failed;
    ++reasons[o.reason];
    const bool turned = failsNow(o) || passesNow(o);
    // Collected before the --changed-only return below, so the summary's lists are the same with
    // and without that flag.
    if (failsNow(o)) failingNow << o.location + u'\t' + o.reason;
    if (passesNow(o)) passingNow << o.location;
    if (json) {
      if (changedOnly && !turned) return;
      // Seconds are rounded to thousandths: 1.23456 becomes 1235 / 1000.0, which is 1.235.
      QJsonObject line{{QStringLiteral("Location"), o.location},
                       {QStringLiteral("Verdict"), verdictName(o.result)},
                       {QStringLiteral("Status"), o.status},
                       {QStringLiteral("MovedTo"), o.movedTo},
                       {QStringLiteral("Reason"), o.reason},
                       {QStringLiteral("Before"), o.before == 1   ? QStringLiteral("passed")
                                                  : o.before == 2 ? QStringLiteral("failed")
                                                                  : QStringLiteral("unknown")},
                       {QStringLiteral("Seconds"), qRound(o.seconds * 1000) / 1000.0}};
      out << QJsonDocument(line).toJson(QJsonDocument::Compact) << '\n';
    } else if (!changedOnly) {
      // With --changed-only the text form prints no line per link; the turned locations appear
      // only in the summary's two lists.
      out << verdictName(o.result) << '\t' << o.status << '\t' << o.location << '\t' << o.movedTo
          << '\t' << o.reason << '\n';
    }
  };
  QElapsedTimer clock;
  clock.start();
  const std::atomic_bool never{false};
  const LinkValidation::End end = validation.run(never);
  // Goes back to the line's start and erases the progress text, so the summary does not run into
  // it.
  if (terminal) err << "\r\033[K" << Qt::flush;
  // A run that did not finish gives no summary, though lines for links already tested may have
  // been written.
  if (end != LinkValidation::End::Done) return 1;

  QTextStream& summary = json ? err : out;
  summary << "Tested " << (passed + failed + undetermined) << " links in "
          << QString::number(clock.elapsed() / 1000.0, 'f', 1) << " s: " << passed << " passed, "
          << failed << " failed";
  if (undetermined) summary << ", " << undetermined << " undetermined";
  summary << '\n';
  printReasonCounts(summary, reasons);
  printChanged(summary, QStringLiteral("Passed before, failed now"), failingNow);
  printChanged(summary, QStringLiteral("Failed before, passed now"), passingNow);
  summary << Qt::flush;
  // Undetermined links alone leave the status at 0.
  return failed > 0 ? 3 : 0;
}

}  // namespace bv
