// brenvolt-cli capture: the addresses that the new-location wizard would
// offer from the desktop's open browser windows and tabs, one line each
// (address, window title, the reader that found it); with --add every one is
// filed under the category as the wizard files it, so that all open tabs can
// be saved at once.
#include <QJsonObject>

#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/StandardMessages.h"
#include "locations/BrowserCapture.h"
#include "platform/DesktopWindows.h"

namespace bv {
namespace {

int fileCaptured(CliSession& s, const std::vector<CapturedWindow>& found) {
  LocationsFile locations(s.storage(), s.messages());
  CategoriesFile categories(s.storage(), s.messages());
  if (locations.open() != kOpened || categories.open() != kOpened) return 1;
  CategoryRecord probe;
  probe.Category = s.option(QStringLiteral("category"));
  const auto category = categories.fetch(QStringLiteral("K_Category"), probe);
  if (categories.readFailed()) return 1;
  if (!category) {
    s.messages().show(
        msg::fieldContentsError(QStringLiteral("Category"), QStringLiteral("Categories")));
    return 1;
  }
  int status = 0;
  for (const CapturedWindow& entry : found) {
    LocationRecord r = capturedLocation(entry, category->Category);
    if (locations.fetch(QStringLiteral("K_Location"), r)) {
      s.out() << "Already filed: " << terminalText(r.Location) << '\n';
    } else if (locations.readFailed() || !locations.insert(r)) {
      status = 1;
    } else {
      s.out() << "Added: " << terminalText(r.Location) << '\n';
    }
  }
  return status;
}

}  // namespace

int captureLocations(CliSession& s) {
  const bool add = s.flag(QStringLiteral("add"));
  if (add != s.hasOption(QStringLiteral("category")))
    return s.usageError(QStringLiteral("--add and --category NAME go together."));
  const Capture found = capture(*makeDesktopWindows());
  if (found.blind) s.err() << kCaptureBlindHint << '\n';
  if (add) return fileCaptured(s, found.pickList);
  for (const CapturedWindow& entry : found.pickList) {
    const QJsonObject o{{QStringLiteral("address"), entry.URL},
                        {QStringLiteral("title"), entry.TITLE},
                        {QStringLiteral("source"), entry.source}};
    s.out() << s.row(o,
                     {QStringLiteral("address"), QStringLiteral("title"), QStringLiteral("source")})
            << '\n';
  }
  return 0;
}

}  // namespace bv
