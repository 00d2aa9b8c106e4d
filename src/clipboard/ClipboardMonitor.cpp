// When the clipboard monitor takes a text.
#include "clipboard/ClipboardMonitor.h"

#include "clipboard/ClipboardExtraction.h"
#include "clipboard/ClipboardIntake.h"
#include "clipboard/ClipboardMessages.h"
#include "platform/ClipboardWatch.h"

namespace bv {

ClipboardMonitor::ClipboardMonitor(ClipboardWatch& watch, ClipboardIntake& intake,
                                   MessageService& messages)
    : watch_(watch), intake_(intake), messages_(messages) {}

QString ClipboardMonitor::newText() {
  const ClipboardWatch::Contents contents = watch_.current();
  if (contents.secret) {
    // Never read; copying the text seen before it again takes that text again.
    lastText_.clear();
    return {};
  }
  const QString text = cutClipboardText(contents.text);
  if (text.isEmpty() || text == lastText_) return {};
  lastText_ = text;
  return contents.text;
}

void ClipboardMonitor::start() {
  if (watch_.readsRefusedWhenUnfocused()) status_ = msg::clipboardReadsRefused();
  busy_ = true;
  const QString text = newText();
  if (!text.isEmpty() && messages_.show(msg::ignoreClipboardContents()) != Button::Yes) {
    const QStringList added = intake_.take(text);
    if (!added.isEmpty()) status_ = added.back();
  }
  busy_ = false;
}

void ClipboardMonitor::check() {
  // A message shown while a text is taken runs an event loop of its own, in
  // which further ticks arrive: they wait until this text is done.
  if (busy_) return;
  busy_ = true;
  const QString text = newText();
  if (!text.isEmpty()) {
    const QStringList added = intake_.take(text);
    if (!added.isEmpty()) status_ = added.back();
  }
  busy_ = false;
}

}  // namespace bv
