#pragma once
// The signals that ask the program to end (SIGTERM, as sent at the end of a desktop session or
// by kill; SIGINT; SIGHUP), turned into a Qt signal on the program's thread, so that the
// program can take itself down in order rather than die where it stands.
#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace bv {

class StopSignals : public QObject {
  Q_OBJECT
 public:
  // Catches the signals from now on; one object at a time.
  explicit StopSignals(QObject* parent = nullptr);
  // Puts the previous handlers back.
  ~StopSignals() override;

 signals:
  // One of the signals came (its number). Told on the program's thread.
  void stopRequested(int signalNumber);

 private:
  static void caught(int signalNumber);
  void readPipe();

  QSocketNotifier* notifier_ = nullptr;
  struct sigaction previous_[3];
};

}  // namespace bv
