#include "fakes/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace bv::test {

Button ScriptedMessages::ask(const Message& message) {
  shown.push_back(message);
  if (!answers.empty()) {
    Button b = answers.front();
    answers.pop_front();
    return b;
  }
  if (!defaultAnswers && message.buttons.size() > 1)
    ADD_FAILURE() << "unexpected message: " << message.title.toStdString() << ": "
                  << message.text.toStdString();
  return message.defaultButton;
}

QStringList ScriptedMessages::titles() const {
  QStringList t;
  for (const auto& m : shown) t << m.title;
  return t;
}

}  // namespace bv::test
