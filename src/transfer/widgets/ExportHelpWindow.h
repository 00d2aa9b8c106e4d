#pragma once
// `ExportHelp`: the plain text of "export.txt" in a viewer with "&Close".
#include "ui/ProcedureWindow.h"

class QPlainTextEdit;

namespace bv {

class ExportHelpWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  ExportHelpWindow(Program& program, const QString& text, QWidget* parent = nullptr);
  QPlainTextEdit* viewer() const { return viewer_; }

  // Where "export.txt" is found: the working folder first, then the program's data
  // folder, then the copy beside a build; empty when there is none.
  static QString helpFile();
  // Shows the help modally; false (and nothing shown) when the file cannot be read.
  static bool run(Program& program, QWidget* parent);

 private:
  QPlainTextEdit* viewer_;
};

}  // namespace bv
