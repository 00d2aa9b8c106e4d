// The process window over a running job.
#include "ui/ProgressWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "jobs/JobRunner.h"

namespace bv {

ProgressWindow::ProgressWindow(WindowSession& session, const QString& procedureName,
                               const QString& title, QWidget* parent)
    : ProcedureWindow(session, procedureName, parent),
      text_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  setWindowTitle(title);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  text_->setMinimumWidth(320);
  layout->addWidget(text_);
  layout->addWidget(bar_);
  layout->addWidget(cancel_, 0, Qt::AlignHCenter);
  bar_->setRange(0, 0);
  connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::reject);
}

void ProgressWindow::reject() {
  // Closing asks the job to stop; the window goes when the job has stopped.
  if (runner_ && runner_->isRunning()) {
    runner_->cancel();
    cancel_->setEnabled(false);
    return;
  }
  ProcedureWindow::reject();
}

JobResult ProgressWindow::run(JobRunner& runner) {
  runner_ = &runner;
  connect(&runner, &JobRunner::textChanged, text_, &QLabel::setText);
  connect(&runner, &JobRunner::progressChanged, this, [this](qint64 done, qint64 total) {
    // The bar counts in thousandths, so totals beyond an int's range still show.
    if (total <= 0) {
      bar_->setRange(0, 0);
      return;
    }
    bar_->setRange(0, 1000);
    bar_->setValue(static_cast<int>(qBound(qint64{0}, done * 1000 / total, qint64{1000})));
  });
  connect(&runner, &JobRunner::finished, this, [this] {
    if (isVisible()) done(QDialog::Accepted);
  });
  runner.start();
  if (runner.isRunning()) exec();
  runner_ = nullptr;
  return runner.wait();
}

}  // namespace bv
