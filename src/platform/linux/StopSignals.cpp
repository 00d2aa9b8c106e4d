/*
 * Turns stop signals into a Qt signal by way of a pipe. The handler writes the signal's number as
 * one byte, the notifier wakes the event loop, and readPipe() emits stopRequested() for each byte.
 * The pipe is shared at file scope because a signal handler is given no object.
 */
#include "platform/linux/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace bv {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// The handler only writes the signal's number here (write is safe in a signal handler); the
// event loop reads it.
int stopPipe[2] = {-1, -1};

}  // namespace

void StopSignals::caught(int signalNumber) {
  // The write can change errno, which the interrupted code may be about to read.
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signalNumber);
  [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], &byte, 1);
  errno = saved;
}

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
  // Without blocking, a full pipe cannot hold up the handler, and the loop in readPipe() ends once
  // the pipe is empty. On failure notifier_ stays null, which tells the destructor that there is
  // nothing to undo.
  if (::pipe2(stopPipe, O_NONBLOCK | O_CLOEXEC) != 0) return;
  notifier_ = new QSocketNotifier(stopPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &StopSignals::readPipe);
  struct sigaction action = {};
  action.sa_handler = &StopSignals::caught;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
  if (!notifier_) return;
  // The old handlers go back first, while the pipe that caught() writes to is still open.
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  delete notifier_;
  ::close(stopPipe[0]);
  ::close(stopPipe[1]);
  stopPipe[0] = stopPipe[1] = -1;
}

void StopSignals::readPipe() {
  unsigned char byte = 0;
  while (::read(stopPipe[0], &byte, 1) == 1) emit stopRequested(byte);
}

}  // namespace bv
