#include "app/FrameCommands.h"

#include "clipboard/widgets/ClipboardMonitorWindow.h"
#include "locations/widgets/CategoryBrowser.h"
#include "locations/widgets/LocationBrowser.h"
#include "platform/widgets/QtClipboardWatch.h"
#include "query/widgets/QueryDialog.h"
#include "shell/widgets/MainFrame.h"
#include "transfer/widgets/ExportDialog.h"
#include "transfer/widgets/ImportMainWindow.h"
#include "transfer/widgets/PreviousVersionImportWindow.h"
#include "ui/OpenWindow.h"
#include "ui/ProcedureNames.h"
#include "validator/widgets/LinkTestWindow.h"
#include "validator/widgets/ValidateAllLinks.h"

namespace bv {

void installFrameCommands(MainFrame& frame) {
  WindowSession& session = frame.session();
  // Each single-instance window is looked for in the session before it is built.
  auto single = [&frame, &session](const QString& name, auto make) {
    frame.setCommand(
        name, [&frame, &session, name, make] { openSingleInstance(session, name, make, &frame); });
  };
  single(procedure::BrowseBRENVOLT, [&frame, &session] {
    LocationServices services;
    services.testLink = [&session](LocationRecord& record, QWidget* over) {
      return TestLink(session, record, over);
    };
    auto* browser = new LocationBrowser(session, std::move(services), &frame);
    browser->setQueryAsker([&session](QWidget* parent, const QString& current) {
      return QueryDialog::ask(session, parent, current);
    });
    return browser;
  });
  single(procedure::BrowseCategories, [&session] { return new CategoryBrowser(session); });
  frame.setCommand(procedure::ValidateAllLinks,
                   [&frame, &session] { ValidateAllLinks(session, &frame); });
  single(procedure::ImportMain, [&session] { return new ImportMainWindow(session); });
  single(procedure::ImportBRENVOLT,
         [&session] { return new PreviousVersionImportWindow(session); });
  single(procedure::MonitorClipboard, [&session] {
    return new ClipboardMonitorWindow(session, std::make_unique<QtClipboardWatch>());
  });
  single(procedure::Export, [&session] { return new ExportDialog(session); });
}

}  // namespace bv
