// Questions from a worker, answered on the GUI thread.
#include "jobs/WorkerMessages.h"

#include <QThread>

namespace bv {

Button WorkerMessages::ask(const Message& message) {
  if (QThread::currentThread() == target_->thread()) return gui_.ask(message);
  Button answer = Button::None;
  QMetaObject::invokeMethod(
      target_, [&] { answer = gui_.ask(message); }, Qt::BlockingQueuedConnection);
  return answer;
}

}  // namespace bv
