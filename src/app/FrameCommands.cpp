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
  frame.setCommand(procedure::BrowseBRENVOLT, [&frame] {
    const FrameServices& s = frame.services();
    LocationServices services{s.launcher, s.clock, s.clipboard};
    services.testLink = [&frame](LocationRecord& record, QWidget* over) {
      return TestLink(frame.program(), record, over);
    };
    auto* browser = new LocationBrowser(frame.program(), std::move(services), &frame);
    Program& program = frame.program();
    browser->setQueryAsker([&program](QWidget* parent, const QString& current) {
      return QueryDialog::ask(program, parent, current);
    });
    openSingleInstance(browser, &frame);
  });
  frame.setCommand(procedure::BrowseCategories,
                   [&frame] { openSingleInstance(new CategoryBrowser(frame.program()), &frame); });
  frame.setCommand(procedure::ValidateAllLinks,
                   [&frame] { ValidateAllLinks(frame.program(), &frame); });
  frame.setCommand(procedure::ImportMain,
                   [&frame] { openSingleInstance(new ImportMainWindow(frame.program()), &frame); });
  frame.setCommand(procedure::ImportBRENVOLT, [&frame] {
    openSingleInstance(new PreviousVersionImportWindow(frame.program()), &frame);
  });
  frame.setCommand(procedure::MonitorClipboard, [&frame] {
    openSingleInstance(
        new ClipboardMonitorWindow(frame.program(), std::make_unique<QtClipboardWatch>(),
                                   frame.services().clock),
        &frame);
  });
  frame.setCommand(procedure::Export, [&frame] {
    const FrameServices& s = frame.services();
    openSingleInstance(new ExportDialog(frame.program(), s.launcher, s.clock), &frame);
  });
}

}  // namespace bv
