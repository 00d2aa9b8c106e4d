#pragma once
// `MonitorClipboard`: the "Monitor Clipboard" window. While it is open, every
// location in a text that another program copies to the clipboard is added to
// the Locations table; the status line counts them.
#include <memory>

#include "clipboard/ClipboardIntake.h"
#include "clipboard/ClipboardMonitor.h"
#include "platform/ClipboardWatch.h"
#include "ui/ProcedureWindow.h"

class QLabel;
class QPushButton;
class QTimer;

namespace bv {

class ClipboardMonitorWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  // The clipboard is read through `watch`, polled every quarter of a second
  // and also on each change notice; the time of each filed location is the session's clock's.
  ClipboardMonitorWindow(WindowSession& session, std::unique_ptr<ClipboardWatch> watch,
                         QWidget* parent = nullptr);
  ~ClipboardMonitorWindow() override;

  QLabel* statusLine() const { return status_; }
  QPushButton* exitButton() const { return exit_; }
  QTimer* pollTimer() const { return timer_; }
  const ClipboardMonitor& monitor() const { return monitor_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void opened();
  void check();

  std::unique_ptr<ClipboardWatch> watch_;
  ClipboardIntake intake_;
  ClipboardMonitor monitor_;
  QLabel* status_;
  QPushButton* exit_;
  QTimer* timer_;
  bool started_ = false;
  bool closed_ = false;
};

}  // namespace bv
