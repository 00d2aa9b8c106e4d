// The clipboard monitor's texts, each written once.
#include "clipboard/ClipboardMessages.h"

namespace bv::msg {

Message ignoreClipboardContents() {
  Message m;
  m.title = QStringLiteral("Clipboard Contains Data");
  m.text = QStringLiteral("Ignore current clipboard contents?");
  m.icon = MessageIcon::Question;
  m.buttons = {Button::Yes, Button::No};
  // ClipboardMonitor::start takes the text on any answer but Yes, so accepting the default imports
  // what is already on the clipboard.
  m.defaultButton = Button::No;
  m.kind = MessageKind::Question;
  return m;
}

QString clipboardReadsRefused() {
  return QStringLiteral("This desktop shows the clipboard only to the focused window");
}

}  // namespace bv::msg
