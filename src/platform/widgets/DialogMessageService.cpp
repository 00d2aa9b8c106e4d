/*
 * Turns a Message into a modal QMessageBox and the user's click back into a Button. Two mapping
 * functions translate buttons and icons to Qt's values, and ask() uses the button mapping again to
 * recognise the answer. halt() ends the process and is reached from MessageService::show() for
 * fatal messages.
 */
#include "platform/widgets/DialogMessageService.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace bv {
namespace {
QMessageBox::StandardButton standard(Button b) {
  switch (b) {
    case Button::Ok:
      return QMessageBox::Ok;
    case Button::Yes:
      return QMessageBox::Yes;
    case Button::No:
      return QMessageBox::No;
    case Button::Cancel:
      return QMessageBox::Cancel;
    case Button::Abort:
      return QMessageBox::Abort;
    case Button::Retry:
      return QMessageBox::Retry;
    case Button::Ignore:
      return QMessageBox::Ignore;
    case Button::None:
      break;
  }
  // Adds no flag to the button set, and as default button leaves the choice to Qt.
  return QMessageBox::NoButton;
}
QMessageBox::Icon icon(MessageIcon i) {
  switch (i) {
    case MessageIcon::None:
      return QMessageBox::NoIcon;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageIcon::Stop:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}
}  // namespace

Button DialogMessageService::ask(const Message& message) {
  QMessageBox box(icon(message.icon), message.title, message.text, QMessageBox::NoButton, parent_);
  QMessageBox::StandardButtons buttons;
  // The set is a bit mask: duplicates merge, and the order on screen is Qt's, not the list's.
  for (Button b : message.buttons) buttons |= standard(b);
  box.setStandardButtons(buttons);
  box.setDefaultButton(standard(message.defaultButton));
  const int answer = box.exec();
  for (Button b : message.buttons)
    if (standard(b) == answer) return b;
  // The close box answers Cancel when there is one, else the last button.
  for (Button b : message.buttons)
    if (b == Button::Cancel) return b;
  // For example, Yes and No with an unmatched answer give No.
  return message.buttons.empty() ? Button::Ok : message.buttons.back();
}

void DialogMessageService::halt(const QString& haltText) {
  std::fprintf(stderr, "%s\n", haltText.toLocal8Bit().constData());
  // Exit code 1 signals failure; destructors of objects on the stack do not run.
  std::exit(1);
}

}  // namespace bv
