/*
 * Builds the options window, lets its controls change the program's shared options while it is
 * open, and settles the result when it closes. The constructor fills the controls from the options
 * before it connects them, so showing the current values writes nothing back. Accepting goes
 * through store(), which writes the options out; rejecting loads the stored settings over the
 * changes made meanwhile. The password stays in its entry until store() hashes it.
 */
#include "shell/widgets/OptionsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/PasswordHash.h"
#include "data/Program.h"
#include "shell/widgets/ShellIcons.h"
#include "ui/ProcedureNames.h"
#include "ui/TabHighlighter.h"

namespace bv {

OptionsDialog::OptionsDialog(WindowSession& session, QWidget* parent)
    : ProcedureWindow(session, procedure::Setup, parent) {
  setWindowTitle(QStringLiteral("Options"));
  setWindowIcon(shellIcon(QStringLiteral("options")));
  // The Configuration table stays open while the dialog is.
  program().settings().table().open();

  // The handlers below keep a reference to this object, not a copy, so it has to outlive the
  // dialog.
  Options& options = program().options;
  tabs_ = new QTabWidget(this);
  auto* general = new QWidget;
  tabs_->addTab(general, QStringLiteral("General"));

  noTray_ = new QCheckBox(QStringLiteral("Do not place in tray when minimized "), general);
  // Only 1 ticks the box: a value such as 2 shows as unticked, and store() then writes it as 0.
  noTray_->setChecked(options.noTray == 1);
  secure_ = new QCheckBox(QStringLiteral("Restrict using password"), general);
  secure_->setToolTip(QStringLiteral("Restrict access with password protection"));
  secure_->setChecked(options.secure == 1);

  auto* passwordPrompt = new QLabel(QStringLiteral("Password:"), general);
  password_ = new QLineEdit(general);
  password_->setObjectName(QStringLiteral("password"));
  password_->setEchoMode(QLineEdit::Password);
  password_->setMaxLength(32);
  password_->setToolTip(QStringLiteral("Password"));
  passwordPrompt->setBuddy(password_);
  // Read once, before any editing; a stored value of blanks alone counts as no password.
  passwordStored_ = !options.password.trimmed().isEmpty();
  updatePlaceholder();

  auto* action = new QGroupBox(QStringLiteral("Double-click on list will"), general);
  action->setToolTip(QStringLiteral("Action to be taken when double-click on list received"));
  // The shared parent makes the two buttons exclusive. Any stored action other than kEditRecord,
  // an empty one included, selects startUrl_.
  startUrl_ = new QRadioButton(kStartUrl, action);
  editRecord_ = new QRadioButton(kEditRecord, action);
  (options.doubleClickAction.trimmed() == kEditRecord ? editRecord_ : startUrl_)->setChecked(true);
  auto* actionLayout = new QVBoxLayout(action);
  actionLayout->addWidget(startUrl_);
  actionLayout->addWidget(editRecord_);

  auto* picture = new QLabel(general);
  picture->setPixmap(shellIcon(QStringLiteral("wrench")).pixmap(64, 64));
  picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  auto* passwordRow = new QHBoxLayout;
  passwordRow->addWidget(passwordPrompt);
  passwordRow->addWidget(password_, 1);
  auto* left = new QVBoxLayout;
  left->addWidget(noTray_);
  left->addWidget(secure_);
  left->addLayout(passwordRow);
  left->addWidget(action);
  left->addStretch();
  auto* page = new QHBoxLayout(general);
  page->addLayout(left, 1);
  page->addWidget(picture);

  auto* ok = new QPushButton(shellIcon(QStringLiteral("ok")), QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  auto* cancel =
      new QPushButton(shellIcon(QStringLiteral("cancel")), QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(buttons);
  installTabHighlighter(tabs_);

  // The controls act on the program's options at once.
  connect(noTray_, &QCheckBox::toggled, this, [&options](bool on) { options.noTray = on ? 1 : 0; });
  connect(secure_, &QCheckBox::toggled, this, [&options](bool on) { options.secure = on ? 1 : 0; });
  // One connection serves both buttons: choosing editRecord_ switches startUrl_ off, which arrives
  // here as false.
  connect(startUrl_, &QRadioButton::toggled, this,
          [&options](bool on) { options.doubleClickAction = on ? kStartUrl : kEditRecord; });
  // textEdited comes only from the user's editing, so text set by code would not mark the password
  // as changed.
  connect(password_, &QLineEdit::textEdited, this, [this] {
    passwordEdited_ = true;
    updatePlaceholder();
  });

  // Accepting does not emit rejected, so the reload below does not undo what was just stored.
  connect(ok, &QPushButton::clicked, this, [this] {
    store();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Cancel, Escape and the close box all undo the changes.
  connect(this, &QDialog::rejected, this,
          [this] { this->program().settings().loadSettings(this->program().options); });
}

// Pairs with the open() in the constructor, whichever way the dialog was closed.
OptionsDialog::~OptionsDialog() {
  program().settings().table().close();
}

// The result of exec() is not needed, as the dialog's own handlers have already stored or reloaded
// the options.
void OptionsDialog::runSetup(WindowSession& session, QWidget* parent) {
  OptionsDialog dialog(session, parent);
  dialog.exec();
}

// A placeholder shows only while the entry is empty, so the removal notice appears once the typed
// text has been deleted again.
void OptionsDialog::updatePlaceholder() {
  if (!passwordStored_)
    password_->setPlaceholderText(QString());
  else if (passwordEdited_)
    password_->setPlaceholderText(QStringLiteral("(the stored password will be removed)"));
  else
    password_->setPlaceholderText(QStringLiteral("(stored - type to change)"));
}

void OptionsDialog::store() {
  Options& options = program().options;
  options.noTray = noTray_->isChecked() ? 1 : 0;
  options.secure = secure_->isChecked() ? 1 : 0;
  options.doubleClickAction = editRecord_->isChecked() ? kEditRecord : kStartUrl;
  if (passwordEdited_) {
    // Only the hash is kept; an emptied entry removes the password.
    const QString typed = password_->text();
    // Blanks alone count as empty, but other text is hashed untrimmed: " abc" is passed on with
    // its leading blank.
    options.password = typed.trimmed().isEmpty() ? QString() : hashPassword(typed);
  }
  program().settings().storeOptions(options);
}

}  // namespace bv
