/*
 * Shows the program's version and build in a small window that exists at most once per session.
 * showAbout() is the way in: it first tries to bring an open box forward, and otherwise builds
 * one, claims the single instance and shows it without blocking. The box deletes itself on
 * closing, so a pointer to it must not be kept beyond that.
 */
#include "shell/widgets/AboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/DayDate.h"
#include "data/Program.h"
#include "shell/BuildSettings.h"
#include "shell/widgets/HelpWindow.h"
#include "shell/widgets/ShellIcons.h"
#include "ui/ProcedureNames.h"
#include "ui/WindowSession.h"

namespace bv {

QString AboutBox::buildLine() {
  return QStringLiteral("Build %1 of %2")
      .arg(kBuildNumber)
      .arg(formatDate(kBuildDay, QStringLiteral("@d17")));
}

AboutBox::AboutBox(WindowSession& session, QWidget* parent)
    : ProcedureWindow(session, procedure::About, parent) {
  // Closing through the button also deletes the box, because QDialog::accept() honours this
  // attribute.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("About"));
  setWindowIcon(shellIcon(QStringLiteral("bell")));

  auto* logo = new QLabel(this);
  logo->setPixmap(shellIcon(QStringLiteral("brenvolt")).pixmap(64, 64));
  auto* name = new QLabel(QStringLiteral("Brenvolt 2000"), this);
  QFont f = name->font();
  f.setPointSize(f.pointSize() + 6);
  f.setBold(true);
  name->setFont(f);
  auto* version = new QLabel(QStringLiteral("Version ") + program().versionText.trimmed(), this);
  version->setObjectName(QStringLiteral("versionLine"));
  auto* build = new QLabel(buildLine(), this);
  build->setObjectName(QStringLiteral("buildLine"));

  auto* close = new QPushButton(shellIcon(QStringLiteral("close")), QStringLiteral("Cl&ose"), this);
  close->setObjectName(QStringLiteral("close"));
  close->setDefault(true);
  auto* help = new QPushButton(shellIcon(QStringLiteral("help")), QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("help"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // The help gets this box's parent as its own, so it stays open when the About box goes. Inside
  // the constructor the plain name session would mean the parameter, hence this->session().
  connect(help, &QPushButton::clicked, this,
          [this] { HelpWindow::showHelp(this->session(), HelpWindow::Index, parentWidget()); });

  auto* texts = new QVBoxLayout;
  texts->addWidget(name);
  texts->addWidget(version);
  texts->addWidget(build);
  texts->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(logo, 0, Qt::AlignTop);
  top->addSpacing(12);
  top->addLayout(texts, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  buttons->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
}

// A null result means that no new box was made, also when an open one came forward.
AboutBox* AboutBox::showAbout(WindowSession& session, QWidget* frame) {
  if (session.openWindows.bringForward(procedure::About)) return nullptr;
  auto* box = new AboutBox(session, frame);
  // The box has not been shown yet, so it is deleted directly and not closed.
  if (!box->claimSingleInstance()) {
    delete box;
    return nullptr;
  }
  box->show();
  return box;
}

}  // namespace bv
