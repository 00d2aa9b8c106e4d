// The export help: a text file shown read-only.
#include "transfer/widgets/ExportHelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ProcedureNames.h"

namespace bv {

ExportHelpWindow::ExportHelpWindow(Program& program, const QString& text, QWidget* parent)
    : ProcedureWindow(program, procedure::ExportHelp, parent), viewer_(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("Export Help"));
  viewer_->setReadOnly(true);
  // A fixed-width font keeps columns and indents made with spaces aligned.
  viewer_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  viewer_->setPlainText(text);
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  connect(close, &QPushButton::clicked, this, &ExportHelpWindow::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(viewer_);
  layout->addLayout(buttons);
  resize(640, 480);
}

// The first existing file wins, so a copy in the working folder hides the others. The first place
// depends on the current folder at the time of the call.
QString ExportHelpWindow::helpFile() {
  const QString name = QStringLiteral("export.txt");
  const QStringList places{
      QDir::current().filePath(name), QStringLiteral(BRENVOLT_DATA_DIR "/") + name,
      QCoreApplication::applicationDirPath() + QStringLiteral("/../resources/texts/") + name};
  for (const QString& p : places)
    if (QFile::exists(p)) return p;
  return {};
}

bool ExportHelpWindow::run(Program& program, QWidget* parent) {
  QFile f(helpFile());
  // An empty name means that none of the places had the file. It is tested before open, so no
  // attempt is made to open a nameless file.
  if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly)) return false;
  // The text is read whole and decoded as UTF-8 before the window appears; exec then keeps this
  // call, and the window on its stack, alive until it is closed.
  ExportHelpWindow w(program, QString::fromUtf8(f.readAll()), parent);
  w.exec();
  return true;
}

}  // namespace bv
