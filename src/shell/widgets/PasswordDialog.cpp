/*
 * Asks for a password in a modal window and hands the text back unchecked, leaving the comparison
 * to the caller. GetPassword() runs a dialog on the stack and reads its entry only after OK; any
 * other ending yields kPasswordCancelled.
 */
#include "shell/widgets/PasswordDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/PasswordGate.h"
#include "shell/widgets/ShellIcons.h"
#include "ui/ProcedureNames.h"

namespace bv {

PasswordDialog::PasswordDialog(WindowSession& session, QWidget* parent)
    : ProcedureWindow(session, procedure::GetPassword, parent) {
  setWindowTitle(QStringLiteral("Security Check"));
  setWindowIcon(shellIcon(QStringLiteral("bell")));

  auto* prompt = new QLabel(QStringLiteral("Confirm Password:"), this);
  entry_ = new QLineEdit(this);
  entry_->setObjectName(QStringLiteral("password"));
  entry_->setEchoMode(QLineEdit::Password);
  entry_->setMaxLength(50);
  entry_->setMinimumWidth(220);
  prompt->setBuddy(entry_);

  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  // Makes Enter in the entry act as OK.
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(prompt);
  row->addWidget(entry_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addLayout(buttons);
}

QString PasswordDialog::GetPassword(WindowSession& session, QWidget* parent) {
  PasswordDialog dialog(session, parent);
  if (dialog.exec() != QDialog::Accepted) return kPasswordCancelled;
  // The text is taken before the local dialog and its entry are destroyed. It comes back untrimmed
  // and may be empty, which is a confirmed answer and differs from a cancelled one.
  return dialog.entry()->text();
}

}  // namespace bv
