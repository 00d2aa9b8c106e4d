/*
 * Shows a plain text file read-only, with controls to search it, jump to a line and print it.
 * showHelpText() drives the whole path: helpTextPath() picks a file, load() fills the viewer, and
 * exec() runs only after a successful load. Each line of the file becomes one text block, which is
 * what lets goToLine() and the limit of the line box work with block numbers.
 */
#include "ui/TextViewerWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QVBoxLayout>

#include "data/RegularFile.h"
#include "formats/TextLines.h"
#include "ui/ProcedureNames.h"

namespace bv {

TextViewerWindow::TextViewerWindow(WindowSession& session, const QString& procedureName,
                                   const QString& title, QWidget* parent)
    : ProcedureWindow(session, procedureName, parent),
      text_(new QPlainTextEdit(this)),
      findText_(new QLineEdit(this)),
      line_(new QSpinBox(this)) {
  setWindowTitle(title);
  text_->setReadOnly(true);
  // Without wrapping, a line of the file stays one row on the screen, and long lines scroll
  // sideways.
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFont(QStringLiteral("Monospace")));
  auto* findButton = new QPushButton(QStringLiteral("&Find"), this);
  auto* lineButton = new QPushButton(QStringLiteral("&Go to Line"), this);
  auto* printButton = new QPushButton(QStringLiteral("&Print"), this);
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  findText_->setObjectName(QStringLiteral("FindText"));
  // Users count lines from 1; the upper limit is set by load(), when the length of the text is
  // known.
  line_->setMinimum(1);
  connect(findButton, &QPushButton::clicked, this, [this] { find(findText_->text()); });
  connect(findText_, &QLineEdit::returnPressed, this, [this] { find(findText_->text()); });
  connect(lineButton, &QPushButton::clicked, this, [this] { goToLine(line_->value()); });
  connect(printButton, &QPushButton::clicked, this, &TextViewerWindow::print);
  connect(close, &QPushButton::clicked, this, &TextViewerWindow::accept);
  auto* tools = new QHBoxLayout;
  tools->addWidget(findText_, 1);
  tools->addWidget(findButton);
  tools->addWidget(line_);
  tools->addWidget(lineButton);
  tools->addWidget(printButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addWidget(text_, 1);
  layout->addWidget(close, 0, Qt::AlignRight);
  resize(640, 480);
}

// On failure it returns before the viewer is touched, so the text and the line limit stay as they
// were.
bool TextViewerWindow::load(const QString& fileName) {
  QFile f(fileName);
  // A device or a FIFO in the help text's place is not read (it would never end).
  if (!openRegularFile(f, nullptr)) return false;
  TextLines lines(f);
  QStringList all;
  while (auto l = lines.next()) all << *l;
  text_->setPlainText(all.join(QLatin1Char('\n')));
  line_->setMaximum(qMax(1, text_->blockCount()));
  return true;
}

// The search starts at the cursor and selects what it finds, so repeating it steps to the next
// match. Case is ignored, as no find flags are given.
bool TextViewerWindow::find(const QString& what) {
  if (what.isEmpty()) return false;
  if (text_->find(what)) return true;
  // From the top again once the end is reached.
  text_->moveCursor(QTextCursor::Start);
  // When this fails too, the text occurs nowhere and the cursor is left at the top.
  return text_->find(what);
}

void TextViewerWindow::goToLine(int line) {
  const QTextBlock block = text_->document()->findBlockByNumber(line - 1);
  if (!block.isValid()) return;
  text_->setTextCursor(QTextCursor(block));
  text_->centerCursor();
}

void TextViewerWindow::print() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) text_->print(&printer);
}

QString helpTextPath(const QString& fileName) {
  // The working folder first, then the help installed beside the program (under
  // whatever prefix it was installed or unpacked), the prefix it was built for,
  // and (for a program run from its build folder) the help in the source tree.
  const QString programFolder = QCoreApplication::applicationDirPath();
  // The order decides which copy is shown: the first place that has the file wins, so one in the
  // working folder hides the installed one.
  const QStringList places{QDir::currentPath(),
                           programFolder + QStringLiteral("/../share/brenvolt/help"),
                           QStringLiteral(BRENVOLT_DATA_DIR "/help"),
                           programFolder + QStringLiteral("/../resources/help")};
  for (const QString& place : places) {
    const QString path = QDir(place).filePath(fileName);
    if (QFile::exists(path)) return path;
  }
  // No place has the file. The path returned then names a missing file, load() fails on it and
  // showHelpText() opens nothing.
  return QDir::current().filePath(fileName);
}

void showHelpText(WindowSession& session, const QString& procedureName, const QString& title,
                  const QString& fileName, QWidget* parent) {
  TextViewerWindow window(session, procedureName, title, parent);
  if (!window.load(helpTextPath(fileName))) return;
  window.exec();
}

}  // namespace bv
