#pragma once
// Runs a piece of work on the thread of a window and waits for it: a job's worker asks the user
// a question through a window that lives on the GUI thread.
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <functional>

namespace bv {

inline void runOnThreadOf(QObject* window, const std::function<void()>& work) {
  if (QThread::currentThread() == window->thread())
    work();
  else
    QMetaObject::invokeMethod(window, work, Qt::BlockingQueuedConnection);
}

}  // namespace bv
