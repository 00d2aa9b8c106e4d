// brenvolt-cli export: the export run of the program, from a script. History
// and BRENVOLT.INI are left as they are; BodyInFrame is read as the program reads it.
#include <QDir>

#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/Paths.h"
#include "data/StandardMessages.h"
#include "formats/ExportTypes.h"
#include "jobs/QuietProgress.h"
#include "platform/IniFile.h"
#include "transfer/ExportJob.h"
#include "transfer/ExportSettings.h"

namespace bv {
namespace {

// The word is matched in any letter case. One that matches nothing, the empty text included, gives
// an empty string, which exportLocations turns into a usage error, so a new type must be added
// here and in that command's usage text.
QString typeText(const QString& word) {
  const QString w = word.toLower();
  if (w == QLatin1String("table")) return kHtmlTable;
  if (w == QLatin1String("simple")) return kHtmlSimple;
  if (w == QLatin1String("frame")) return kHtmlFrame;
  if (w == QLatin1String("ascii")) return kAscii;
  if (w == QLatin1String("csv")) return kCommaDelimited;
  if (w == QLatin1String("jsonl")) return kJsonLines;
  return {};
}

// The frame style's category pages carry a body tag unless BodyInFrame is 1.
bool bodyTag() {
  return bodyFlagOf(*openIniFile(QDir(configFolder()).filePath(QStringLiteral("BRENVOLT.INI")))) !=
         0;
}

}  // namespace

int exportLocations(CliSession& s) {
  if (!s.hasOption(QStringLiteral("type")))
    return s.usageError(QStringLiteral("export needs --type table|simple|frame|ascii|csv|jsonl"));
  ExportSettings settings;
  settings.fileName = s.words()[0];
  settings.type = typeText(s.option(QStringLiteral("type")));
  if (settings.type.isEmpty())
    return s.usageError(
        QStringLiteral("unknown export type %1").arg(s.option(QStringLiteral("type"))));
  // Without --order the listing goes by location. The word is lowered for the comparison only; the
  // usage error reads the option again, so it quotes what was typed.
  const QString order = s.option(QStringLiteral("order"), QStringLiteral("location")).toLower();
  if (order != QLatin1String("location") && order != QLatin1String("description"))
    return s.usageError(QStringLiteral("unknown order %1").arg(s.option(QStringLiteral("order"))));
  settings.order = order == QLatin1String("description") ? QStringLiteral("Description")
                                                         : QStringLiteral("Location");
  // The presence of --category alone decides between one category and all; the name is handed to
  // the job without being looked up here.
  const bool one = s.hasOption(QStringLiteral("category"));
  settings.categories = one ? QStringLiteral("Selected") : QStringLiteral("All");
  settings.category = s.option(QStringLiteral("category"));
  settings.siteInfo = s.flag(QStringLiteral("site-info"));
  settings.rating = s.flag(QStringLiteral("rating"));
  settings.passwords = s.flag(QStringLiteral("show-passwords"));
  // A name of blanks only counts as missing. This comes after the usage checks, so a wrong --type
  // or --order is reported first.
  if (settings.fileName.trimmed().isEmpty()) return s.refuse(msg::exportFileNameRequired().text);

  ExportJob job(settings, bodyTag(), QDate::currentDate());
  job.attach(&s.storage(), &s.messages());
  QuietProgress progress;
  // Nothing sets this flag, so the run is never cancelled through it; the job still needs one to
  // watch.
  const std::atomic_bool never{false};
  const JobResult result = job.run(progress, never);
  job.attach(nullptr, nullptr);
  if (!result.ok()) return 1;  // the failure was shown on standard error
  // Read from the job itself, so the job must still exist here; it is printed only after a
  // successful run.
  s.out() << job.written() << '\n';
  return 0;
}

}  // namespace bv
