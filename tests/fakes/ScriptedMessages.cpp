// The scripted message service: answers in order, fails the test on anything unscripted.
#include "fakes/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace bv::test {

ScriptedMessages::~ScriptedMessages() {
  // Leftover answers fail the test only while defaultAnswers is off. A test that called
  // forgetAnswers() passes here too, because its queue is empty.
  if (answers.empty() || defaultAnswers) return;
  QStringList left;
  for (const auto& a : answers) left << (a.title.isEmpty() ? QStringLiteral("(any)") : a.title);
  ADD_FAILURE() << answers.size() << " scripted answer(s) never used, for: "
                << left.join(QStringLiteral(", ")).toStdString();
}

Button ScriptedMessages::ask(const Message& message) {
  shown.push_back(message);
  if (!answers.empty()) {
    const Scripted next = answers.front();
    answers.pop_front();
    // The answer is taken off the queue before the titles are compared, so after a mismatch the
    // next message still meets the answer scripted behind this one.
    if (!next.title.isEmpty() && next.title != message.title)
      ADD_FAILURE() << "expected the message \"" << next.title.toStdString()
                    << "\", shown: " << message.title.toStdString() << ": "
                    << message.text.toStdString();
    return next.button;
  }
  // ADD_FAILURE records the failure without leaving the function, so the caller still gets a
  // button and runs on.
  if (!defaultAnswers)
    ADD_FAILURE() << "unscripted message: " << message.title.toStdString() << ": "
                  << message.text.toStdString();
  return message.defaultButton;
}

QStringList ScriptedMessages::titles() const {
  QStringList t;
  for (const auto& m : shown) t << m.title;
  return t;
}

}  // namespace bv::test
