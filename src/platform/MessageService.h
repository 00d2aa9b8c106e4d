#pragma once
#include <QString>
#include <vector>

namespace bv {

enum class MessageIcon { None, Information, Question, Exclamation, Stop };
enum class Button { None = 0, Ok, Yes, No, Cancel, Abort, Retry, Ignore };

// Kind of a standard message: information has OK, question Yes and No,
// fatal ends the program with its halt text after OK.
enum class MessageKind { Information, Question, Fatal };

struct Message {
  QString title;
  QString text;
  MessageIcon icon = MessageIcon::Information;
  std::vector<Button> buttons{Button::Ok};
  Button defaultButton = Button::Ok;
  MessageKind kind = MessageKind::Information;
  QString haltText;  // for fatal messages: what the program ends with

  // An information with OK.
  static Message information(QString title, QString text,
                             MessageIcon icon = MessageIcon::Information) {
    Message m;
    m.title = std::move(title);
    m.text = std::move(text);
    m.icon = icon;
    return m;
  }
  // A question with Yes and No.
  static Message question(QString title, QString text, Button defaultButton) {
    Message m = information(std::move(title), std::move(text), MessageIcon::Question);
    m.buttons = {Button::Yes, Button::No};
    m.defaultButton = defaultButton;
    m.kind = MessageKind::Question;
    return m;
  }
};

// Every message box of the program goes through one MessageService, so that
// tests can script the answers and read the texts.
class MessageService {
 public:
  virtual ~MessageService() = default;
  virtual Button ask(const Message& message) = 0;
  // Ends the program with the given text; never returns.
  [[noreturn]] virtual void halt(const QString& haltText) = 0;

  // Shows the message; a fatal one ends the program after its OK.
  Button show(const Message& message) {
    Button b = ask(message);
    if (message.kind == MessageKind::Fatal)
      halt(message.haltText.isEmpty() ? message.text : message.haltText);
    return b;
  }
};

}  // namespace bv
