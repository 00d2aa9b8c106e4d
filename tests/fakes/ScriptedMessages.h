#pragma once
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

// Records every message and answers from a queue of scripted answers. A
// message with no scripted answer fails the test, unless answers are
// defaulted (then it takes the message's default button).
class ScriptedMessages : public MessageService {
 public:
  Button ask(const Message& message) override;
  [[noreturn]] void halt(const QString& haltText) override { throw ProgramHalted(haltText); }

  void answer(Button b) { answers.push_back(b); }
  QStringList titles() const;
  QString lastTitle() const { return shown.empty() ? QString() : shown.back().title; }
  QString lastText() const { return shown.empty() ? QString() : shown.back().text; }

  std::vector<Message> shown;
  std::deque<Button> answers;
  bool defaultAnswers = false;
};

}  // namespace bv::test
