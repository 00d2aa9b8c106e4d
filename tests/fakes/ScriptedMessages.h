#pragma once
// A message service for tests: it answers from a script and fails the test on any message that
// was not scripted, and on scripted answers that no message used.
#include <QStringList>
#include <deque>
#include <stdexcept>
#include <vector>

#include "fakes/QtPrinters.h"
#include "platform/MessageService.h"

namespace bv::test {

// Thrown where the real service would end the program.
struct ProgramHalted : std::runtime_error {
  explicit ProgramHalted(const QString& text)
      : std::runtime_error(text.toStdString()), haltText(text) {}
  QString haltText;
};

// Records every message and answers from a queue of scripted answers. A message with no
// scripted answer (one with only OK too) fails the test where it is shown, unless answers are
// defaulted (then it takes the message's default button). Answers still queued when the double
// goes away fail the test as well: the messages they were meant for never came.
class ScriptedMessages : public MessageService {
 public:
  ScriptedMessages() = default;
  ScriptedMessages(const ScriptedMessages&) = delete;
  ScriptedMessages& operator=(const ScriptedMessages&) = delete;
  ~ScriptedMessages() override;

  Button ask(const Message& message) override;
  [[noreturn]] void halt(const QString& haltText) override { throw ProgramHalted(haltText); }

  // The answer to the next message, whatever its title.
  void answer(Button b) { answers.push_back({b, {}}); }
  // The next message must have this title; it is answered with `b`.
  void expect(const QString& title, Button b = Button::Ok) { answers.push_back({b, title}); }
  // Drops the answers not used yet (for a test that scripts more than a path may take).
  void forgetAnswers() { answers.clear(); }

  QStringList titles() const;
  QString lastTitle() const { return shown.empty() ? QString() : shown.back().title; }
  QString lastText() const { return shown.empty() ? QString() : shown.back().text; }

  struct Scripted {
    Button button;
    QString title;  // empty: any title
  };
  std::vector<Message> shown;
  std::deque<Scripted> answers;
  bool defaultAnswers = false;
};

}  // namespace bv::test
