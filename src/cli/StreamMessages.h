#pragma once
#include <QTextStream>

#include "platform/MessageService.h"

namespace bv {

// The message service of the command line: every message goes to standard
// error as "title: text" and takes its default answer; a refusal therefore
// shows as text and the command's exit status. A fatal message is written
// once, and the program ends with status 1.
class StreamMessages final : public MessageService {
 public:
  explicit StreamMessages(QTextStream& err) : err_(err) {}
  Button ask(const Message& message) override;
  [[noreturn]] void halt(const QString& haltText) override;
  int shown() const { return shown_; }
  // How many of the messages were read errors ("Record Retrieval Error").
  int readErrors() const { return readErrors_; }

 private:
  QTextStream& err_;
  int shown_ = 0;
  int readErrors_ = 0;
  QString announcedHalt_;
};

}  // namespace bv
