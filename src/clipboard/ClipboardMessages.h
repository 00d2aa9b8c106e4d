#pragma once
// The clipboard monitor's own texts: the question on opening and the status
// notice of a desktop that hides the clipboard from unfocused programs.
#include "platform/MessageService.h"

namespace bv::msg {

// Asked when the monitor opens with text on the clipboard; "No" is the default.
Message ignoreClipboardContents();
// Shown once in the status line when the desktop lets only the focused window read the clipboard.
QString clipboardReadsRefused();

}  // namespace bv::msg
