#pragma once
// The help texts of the import and export dialogs ("Import Help", "Export
// Help"): a plain text file in a viewer with finding, going to a line and
// printing. The file is looked up in the working folder, else where the
// program installs its help.
#include "ui/ProcedureWindow.h"

class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace bv {

class TextViewerWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  TextViewerWindow(WindowSession& session, const QString& procedureName, const QString& title,
                   QWidget* parent = nullptr);
  // Loads the file; false (and the window does not open) when it cannot be read.
  bool load(const QString& fileName);
  QPlainTextEdit* text() const { return text_; }
  bool find(const QString& what);
  void goToLine(int line);

 private:
  void print();
  QPlainTextEdit* text_;
  QLineEdit* findText_;
  QSpinBox* line_;
};

// Where a help text of that name is: the working folder, else the installed help folder.
QString helpTextPath(const QString& fileName);
// Shows the help text (found by helpTextPath) modally in a viewer of that
// procedure and title; nothing opens when the file is not found.
void showHelpText(WindowSession& session, const QString& procedureName, const QString& title,
                  const QString& fileName, QWidget* parent);

}  // namespace bv
