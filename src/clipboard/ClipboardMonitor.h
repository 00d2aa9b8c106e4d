#pragma once
// The clipboard monitor's rule of when a text is taken: once, when it first
// shows up on the clipboard. A text already there when the monitor opens is
// taken only when the user does not choose to ignore it.
#include <QString>

namespace bv {

class ClipboardIntake;
class ClipboardWatch;
class MessageService;

class ClipboardMonitor {
 public:
  ClipboardMonitor(ClipboardWatch& watch, ClipboardIntake& intake, MessageService& messages);

  // On opening: text on the clipboard asks "Ignore current clipboard contents?";
  // "No" takes it now, "Yes" leaves it for good. A desktop that hides the
  // clipboard from unfocused programs is named in the status line.
  void start();
  // A timer tick or a change notice: takes the clipboard's text when it is new.
  void check();

  const QString& statusLine() const { return status_; }
  const QString& lastText() const { return lastText_; }

 private:
  // The clipboard's text when it differs from the last one seen (which it
  // then becomes), else empty.
  QString newText();

  ClipboardWatch& watch_;
  ClipboardIntake& intake_;
  MessageService& messages_;
  QString lastText_;
  QString status_;
  bool busy_ = false;
};

}  // namespace bv
