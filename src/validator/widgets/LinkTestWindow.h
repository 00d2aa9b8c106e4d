#pragma once
// `testLink`: the "Link Test" window, which walks through the steps of one
// link test a timer tick at a time, lists what happens and closes by itself.
// A page that passed is checked for the signs of a dead page (with a probe
// of a sibling address unless that is switched off); the list ends with the
// reason of the result. The requests run on a thread of their own, so
// "Cancel" works at once.
#include <QThread>
#include <atomic>
#include <memory>

#include "data/Records.h"
#include "platform/HttpClient.h"
#include "ui/ProcedureWindow.h"
#include "validator/LinkTestSteps.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace bv {

class LinkTestWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  LinkTestWindow(WindowSession& session, const QString& url, const HttpOptions& options,
                 QWidget* parent = nullptr);
  ~LinkTestWindow() override;

  // One step per tick; one second unless a test asks for less.
  void setStepInterval(int ms);
  // Whether a passed page is probed for a soft 404 (by default it is).
  void setProbe(bool probe) { probe_ = probe; }
  // Opens the window modally, runs the steps and returns what they found.
  LinkTestResult runTest();
  // The result: the steps', failed when the page turned out a dead one.
  LinkTestResult result() const;
  // Why it passed or failed, in words; empty until the test has ended.
  const QString& reason() const { return reason_; }

  const LinkTestSteps& steps() const { return steps_; }
  QLabel* urlText() const { return url_; }
  QProgressBar* bar() const { return bar_; }
  QListWidget* statusList() const { return list_; }
  QPushButton* cancelButton() const { return cancel_; }

  void done(int result) override;

 public slots:
  void reject() override;

 private:
  void tick();
  void stepEnded(const QStringList& lines);
  // After the last step: the page checks, then the reason and the close.
  void checkPage();
  void endTest();

  HttpOptions options_;
  HttpSession session_;
  LinkTestSteps steps_;
  QLabel* url_;
  QProgressBar* bar_;
  QListWidget* list_;
  QPushButton* cancel_;
  QTimer* timer_;
  std::unique_ptr<QThread> worker_;
  QStringList workerLines_;
  std::atomic_bool abort_{false};
  bool inStep_ = false;
  bool closed_ = false;
  bool probe_ = true;
  bool deadPage_ = false;
  QString reason_;
  QString probeReason_;
};

// Tests `record.Location` in the Link Test window and returns what the
// steps found; URL:MovedTo and URL:Custom2 of the record take what the
// steps found (the record is not saved here).
LinkTestResult testLink(WindowSession& session, LocationRecord& record, QWidget* parent = nullptr,
                        int stepIntervalMs = 1000);

}  // namespace bv
