/*
 * Takes a file name from the user, checks it and copies the locations of that file behind a
 * progress window. Typing and browsing both only change the text entry, and importNow() reads it
 * from there, so one check covers both ways in. An accepted name is made absolute against the
 * folder captured at construction and goes to runPreviousVersionImport(), which does not need this
 * dialog and reports the outcome through the session's run notices.
 */
#include "transfer/widgets/PreviousVersionImportWindow.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "data/Program.h"
#include "jobs/JobRunner.h"
#include "transfer/ImportMessages.h"
#include "transfer/PreviousVersionImportJob.h"
#include "ui/FileDialogs.h"
#include "ui/ProcedureNames.h"
#include "ui/ProgressWindow.h"
#include "ui/WindowSession.h"

namespace bv {

// The current folder is captured once, so browse() can restore it and importNow() resolves a bare
// name against it even if the process has moved since.
PreviousVersionImportWindow::PreviousVersionImportWindow(WindowSession& session, QWidget* parent)
    : ProcedureWindow(session, procedure::ImportBRENVOLT, parent),
      workingFolder_(QDir::currentPath()),
      file_(new QLineEdit(QStringLiteral("URL_L.TPS"), this)) {
  setWindowTitle(QStringLiteral("Import from Brenvolt Database"));
  file_->setObjectName(QStringLiteral("FileName"));
  file_->setMaxLength(255);
  file_->setMinimumWidth(320);
  auto* prompt = new QLabel(QStringLiteral("Import from:"), this);
  prompt->setBuddy(file_);
  auto* browseButton = new QPushButton(QStringLiteral("&Browse"), this);
  // Without this, Browse would take over Enter from the OK button whenever it had the focus.
  browseButton->setAutoDefault(false);
  connect(browseButton, &QPushButton::clicked, this, &PreviousVersionImportWindow::browse);
  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  // OK leads to importNow() and not to accept(), so a refused name leaves the window open for
  // correction.
  connect(buttons, &QDialogButtonBox::accepted, this, &PreviousVersionImportWindow::importNow);
  connect(buttons, &QDialogButtonBox::rejected, this, &PreviousVersionImportWindow::reject);
  auto* layout = new QGridLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("This option will import *only* location information from another"),
                 this),
      0, 0, 1, 3);
  layout->addWidget(new QLabel(QStringLiteral("Brenvolt database."), this), 1, 0, 1, 3);
  layout->addWidget(browseButton, 2, 0);
  layout->addWidget(prompt, 3, 0);
  layout->addWidget(file_, 3, 1, 1, 2);
  layout->addWidget(buttons, 4, 0, 1, 3);
}

void PreviousVersionImportWindow::browse() {
  const QString chosen = session().fileDialogs.browse(
      this, {procedure::ImportBRENVOLT, QStringLiteral("Choose a File"),
             QStringLiteral("Brenvolt Database (URL_L.TPS url_l.tps)"), file_->text()});
  if (!chosen.isEmpty()) file_->setText(chosen);
  // A platform file dialog may move the process's current folder, so it is put back whether or not
  // a file was chosen.
  QDir::setCurrent(workingFolder_);
}

void PreviousVersionImportWindow::importNow() {
  // The name is checked and shown in capitals; the copy finds the file whatever
  // the letter case of its name on disk and opens it by that real name.
  const QString name = file_->text().trimmed();
  file_->setText(name.toUpper());
  if (!isPreviousVersionFileName(name)) {
    messages().show(msg::cannotImportPreviousVersion());
    file_->setFocus(Qt::OtherFocusReason);
    return;
  }
  // An absolute name, such as one from browse(), passes through unchanged; a bare "URL_L.TPS" with
  // working folder /data becomes /data/URL_L.TPS.
  runPreviousVersionImport(session(), QDir(workingFolder_).absoluteFilePath(name), this);
}

int runPreviousVersionImport(WindowSession& session, const QString& fileName, QWidget* parent) {
  Program& program = session.program;
  ProgressWindow window(session, procedure::ImportURLProcess, kProcessingRecords, parent);
  window.showPercentCompleted();
  // The job is declared before the runner, so it is destroyed after it, and its count can still be
  // read once run() has returned.
  PreviousVersionImportJob job(fileName);
  JobRunner runner(program, job);
  const JobResult result = window.run(runner);
  session.runNotices.runEnded(notice::importEnded(result.ok(), job.added()));
  // The count is returned whether or not the run succeeded; only the notice also carries
  // result.ok().
  return job.added();
}

}  // namespace bv
