// The "Monitor Clipboard" window.
#include "clipboard/widgets/ClipboardMonitorWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "data/Program.h"
#include "ui/ProcedureNames.h"
#include "ui/WindowSession.h"

namespace bv {
namespace {

constexpr int kPollMs = 250;

}  // namespace

ClipboardMonitorWindow::ClipboardMonitorWindow(WindowSession& session,
                                               std::unique_ptr<ClipboardWatch> watch,
                                               QWidget* parent)
    : ProcedureWindow(session, procedure::MonitorClipboard, parent),
      watch_(std::move(watch)),
      intake_(program().storage(), messages(), session.clock),
      monitor_(*watch_, intake_, messages()),
      status_(new QLabel(this)),
      exit_(new QPushButton(QStringLiteral("E&xit"), this)),
      timer_(new QTimer(this)) {
  setWindowTitle(QStringLiteral("Monitor Clipboard"));
  intake_.open();
  auto* layout = new QVBoxLayout(this);
  for (const char* line :
       {"Any text copied to the clipboard from other applications",
        "that contains a URL will be imported automatically", "until the Exit button is pressed."})
    layout->addWidget(new QLabel(QString::fromUtf8(line), this));
  exit_->setObjectName(QStringLiteral("ExitButton"));
  layout->addWidget(exit_, 0, Qt::AlignHCenter);
  status_->setObjectName(QStringLiteral("StatusLine"));
  // Room for the status line's 80 characters.
  status_->setMinimumWidth(status_->fontMetrics().averageCharWidth() * 80);
  layout->addWidget(status_);
  connect(exit_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  timer_->setInterval(kPollMs);
  connect(timer_, &QTimer::timeout, this, &ClipboardMonitorWindow::check);
}

ClipboardMonitorWindow::~ClipboardMonitorWindow() {
  // The handler holds a pointer to this window, so it is taken off here too, for a window
  // destroyed without done().
  if (watch_) watch_->setChangedHandler({});
}

void ClipboardMonitorWindow::showEvent(QShowEvent* event) {
  ProcedureWindow::showEvent(event);
  // A window hidden and shown again gets another show event; the opening question is asked just
  // once.
  if (started_) return;
  started_ = true;
  // The question comes once the window is on the screen.
  QTimer::singleShot(0, this, &ClipboardMonitorWindow::opened);
}

void ClipboardMonitorWindow::opened() {
  // The window may have been closed between its show event and this queued call.
  if (closed_) return;
  monitor_.start();
  status_->setText(monitor_.statusLine());
  // Only now: a tick during the opening question would take the text it asks about.
  watch_->setChangedHandler([this] { check(); });
  timer_->start();
}

void ClipboardMonitorWindow::check() {
  if (closed_) return;
  monitor_.check();
  status_->setText(monitor_.statusLine());
}

void ClipboardMonitorWindow::done(int result) {
  // closed_ is set first, so a tick or notice that still arrives finds the window closed and takes
  // no more text. A second call only passes the result on.
  if (!closed_) {
    closed_ = true;
    timer_->stop();
    watch_->setChangedHandler({});
  }
  ProcedureWindow::done(result);
}

}  // namespace bv
