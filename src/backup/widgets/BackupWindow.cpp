// The window of the program's own backup and restore, and its two runs.
#include "backup/widgets/BackupWindow.h"

#include <QBoxLayout>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "backup/BackupJobs.h"
#include "backup/BackupMessages.h"
#include "data/Program.h"
#include "jobs/JobRunner.h"
#include "ui/FileDialogs.h"
#include "ui/ProcedureNames.h"
#include "ui/ProgressWindow.h"
#include "ui/WindowSession.h"

namespace bv {
namespace {

// Lets the user choose a file and runs the backup or the restore on it behind a progress window.
// Each button leads through a file dialog to backUpTo() or restoreFrom(), which build the job,
// hand it to a JobRunner and wait for the result. A finished backup leaves the program running,
// while a finished restore ends it through the callback given to the constructor.
const QString kFilters = QStringLiteral("Backup files (*.tar);;All Files (*)");

}  // namespace

BackupWindow::BackupWindow(WindowSession& session, std::function<void()> endProgram,
                           QWidget* parent)
    : ProcedureWindow(session, procedure::BackupAndRestore, parent),
      endProgram_(std::move(endProgram)),
      backUp_(new QPushButton(QStringLiteral("Back Up"), this)),
      restore_(new QPushButton(QStringLiteral("Restore"), this)) {
  setWindowTitle(msg::kBackupTitle);
  auto* about = new QLabel(
      QStringLiteral("\"Back Up\" writes one file holding your locations, categories, HTML "
                     "fragments, history, saved queries and settings. \"Restore\" puts the "
                     "contents of such a file in place of the present data, and then ends the "
                     "program."),
      this);
  about->setWordWrap(true);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(backUp_);
  buttons->addWidget(restore_);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(about);
  layout->addLayout(buttons);
  backUp_->setDefault(true);

  connect(backUp_, &QPushButton::clicked, this, [this] {
    // The date is written year first, so the suggested names sort by age in a folder listing.
    const QString name =
        QStringLiteral("brenvolt-backup-%1.tar").arg(QDate::currentDate().toString(Qt::ISODate));
    const QString file = this->session().fileDialogs.browse(
        this, {procedure::BackupAndRestore, QStringLiteral("Back Up to"), kFilters, name,
               FileUse::Write});
    // An empty name means that no file was chosen, and nothing is started.
    if (!file.isEmpty()) backUpTo(file);
  });
  connect(restore_, &QPushButton::clicked, this, [this] {
    const QString file = this->session().fileDialogs.browse(
        this,
        {procedure::BackupAndRestore, QStringLiteral("Restore from"), kFilters, {}, FileUse::Read});
    if (!file.isEmpty()) restoreFrom(file);
  });
  connect(close, &QPushButton::clicked, this, &BackupWindow::reject);
}

bool BackupWindow::backUpTo(const QString& file) {
  program().saveIniFiles();  // the backup holds the settings as they are now
  ProgressWindow window(session(), procedure::BackupAndRestore, msg::kBackupTitle, this);
  BackupJob job(file, program().paths().configFolder);
  JobRunner runner(program(), job);
  const JobResult result = window.run(runner);
  // False covers a cancelled run as well as a failed one. BackupJob shows the reason of its own
  // failure, so no second message is given here.
  if (!result.ok()) return false;
  messages().show(Message::information(msg::kBackupTitle, result.text));
  return true;
}

// Returns true only when the data was replaced. A refused question, a cancelled run and a failed
// one all give false, and the program goes on with its present data.
bool BackupWindow::restoreFrom(const QString& file) {
  if (messages().ask(msg::confirmRestore(file)) != Button::Yes) return false;
  const ProgramPaths& paths = program().paths();
  ProgressWindow window(session(), procedure::BackupAndRestore, msg::kBackupTitle, this);
  // The passphrase is the one the present store is open with. RestoreJob tests the unpacked table
  // files with it, so a backup made under another passphrase is refused before anything is
  // replaced.
  RestoreJob job(file, paths.workingFolder, paths.configFolder,
                 program().storage().options().passphrase);
  JobRunner runner(program(), job);
  const JobResult result = window.run(runner);
  // Must come before the steps below: after a failed or cancelled restore the program keeps
  // running and still has to save its settings.
  if (!result.ok()) return false;
  // The program's tables and INI copies are of the data just replaced: it must not write them
  // back, and it ends, to be started on the restored data.
  program().keepIniFilesOnDisk();
  messages().show(Message::information(
      msg::kBackupTitle,
      result.text + QStringLiteral(" Brenvolt 2000 ends now: start it again to use the data.")));
  // Called last, once the user has seen the message and the INI files are protected from being
  // written back. The callback may be empty, hence the test.
  if (endProgram_) endProgram_();
  return true;
}

}  // namespace bv
