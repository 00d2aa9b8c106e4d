#pragma once
// The message service a job uses on its worker thread: every question is asked
// through the program's own service on the GUI thread while the worker waits
// for the answer; a fatal halt unwinds the job (the runner then ends the
// program on the GUI thread, after the INI files and placements are saved).
#include <QObject>
#include <stdexcept>

#include "platform/MessageService.h"

namespace bv {

// Thrown on the worker by halt(); caught by the job runner.
struct JobHalted : std::runtime_error {
  explicit JobHalted(const QString& text)
      : std::runtime_error(text.toStdString()), haltText(text) {}
  QString haltText;
};

class WorkerMessages final : public MessageService {
 public:
  // `target` lives on the GUI thread; `gui` is the service that shows messages there.
  WorkerMessages(MessageService& gui, QObject* target) : gui_(gui), target_(target) {}
  Button ask(const Message& message) override;
  [[noreturn]] void halt(const QString& haltText) override { throw JobHalted(haltText); }

 private:
  MessageService& gui_;
  QObject* target_;
};

}  // namespace bv
