#include "app/FrameCommands.h"

#include "backup/widgets/BackupWindow.h"
#include "clipboard/widgets/ClipboardMonitorWindow.h"
#include "locations/widgets/CategoryBrowser.h"
#include "locations/widgets/LocationBrowser.h"
#include "locations/widgets/NewLocationWizard.h"
#include "platform/DesktopWindows.h"
#include "platform/widgets/QtClipboardWatch.h"
#include "query/widgets/SavedQueriesDialog.h"
#include "reports/widgets/LocationReportWizard.h"
#include "reports/widgets/ReportRuns.h"
#include "shell/widgets/MainFrame.h"
#include "transfer/FavoritesFolder.h"
#include "transfer/widgets/ExportDialog.h"
#include "transfer/widgets/ImportMainWindow.h"
#include "transfer/widgets/PreviousVersionImportWindow.h"
#include "ui/OpenWindow.h"
#include "ui/ProcedureNames.h"
#include "validator/widgets/LinkTestWindow.h"
#include "validator/widgets/ValidateAllLinks.h"
#include "validator/widgets/ValidateFavorites.h"

namespace bv {

void installFrameCommands(MainFrame& frame) {
  WindowSession& session = frame.session();
  // Each single-instance window is looked for in the session before it is built.
  auto single = [&frame, &session](const QString& name, auto make) {
    frame.setCommand(
        name, [&frame, &session, name, make] { openSingleInstance(session, name, make, &frame); });
  };
  // The desktop's windows, read by the new-location wizard: from the frame it opens in the
  // frame's area, from the browser's Get URL over the browser.
  std::shared_ptr<DesktopWindows> desktop = makeDesktopWindows();
  frame.setCommand(procedure::WizardNewURL, [&frame, &session, desktop] {
    frame.addChildWindow(new NewLocationWizard(session, *desktop));
  });
  // The browser's "&Query" and the report wizard ask through the saved queries, from which a
  // custom query opens the query dialog.
  const QueryAsker askQuery = [&session](QWidget* parent, const QString& current) {
    return SavedQueriesDialog::ask(session, parent, current);
  };
  single(procedure::BrowseBRENVOLT, [&frame, &session, desktop, askQuery] {
    LocationServices services;
    services.favorites = FavoritesFolder();  // dropped shortcuts under it file by its folders
    services.testLink = [&session](LocationRecord& record, QWidget* over) {
      return testLink(session, record, over);
    };
    services.getUrl = [&session, desktop](QWidget* over) {
      NewLocationWizard(session, *desktop, over).run();
    };
    auto* browser = new LocationBrowser(session, std::move(services), &frame);
    browser->setQueryAsker(askQuery);
    browser->setPrintCommand([&frame, &session, askQuery](QWidget* over) {
      LocationReportWizard(session, askQuery, &frame.printer(), over);
    });
    return browser;
  });
  // The reports: several may run and be previewed at once.
  frame.setCommand(procedure::LocationReportWizard, [&frame, &session, askQuery] {
    LocationReportWizard(session, askQuery, &frame.printer(), &frame);
  });
  for (const FixedReportFacts& r : fixedReports())
    frame.setCommand(r.procedure, [&frame, &session, report = r.report] {
      PrintFixedReport(session, report, &frame.printer(), &frame);
    });
  single(procedure::BrowseCategories, [&session] { return new CategoryBrowser(session); });
  frame.setCommand(procedure::ValidateAllLinks,
                   [&frame, &session] { validateAllLinks(session, &frame); });
  frame.setCommand(procedure::ValidateIELinks,
                   [&frame, &session] { ValidateIELinks(session, &frame); });
  single(procedure::ImportMain, [&session] { return new ImportMainWindow(session); });
  single(procedure::ImportBRENVOLT,
         [&session] { return new PreviousVersionImportWindow(session); });
  single(procedure::MonitorClipboard, [&session] {
    return new ClipboardMonitorWindow(session, std::make_unique<QtClipboardWatch>());
  });
  single(procedure::Export, [&session] { return new ExportDialog(session); });
  // The program's own backup: after a restore the frame closes, and the program ends.
  frame.setOwnBackup([&frame, &session] {
    openSingleInstance(
        session, procedure::BackupAndRestore,
        [&frame, &session] {
          return new BackupWindow(session, [&frame] {
            QMetaObject::invokeMethod(&frame, &QWidget::close, Qt::QueuedConnection);
          });
        },
        &frame);
  });
}

}  // namespace bv
