#pragma once
// The file dialogs of the windows ("&Browse" and the like), one road for all.
// A dialog opens in the folder of the file its window names already, when that
// name carries a folder of its own; else in the folder of the file last chosen
// in the same dialog while the program runs; else in the user's home folder.
// So it never opens in the data folder (the working folder), whose table files
// are not the user's to pick.
#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace bv {

enum class FileUse {
  Read,     // a file to open
  Write,    // a file to write; an existing one is replaced only when the user agrees
  Replace,  // a file to write that is replaced without asking (the export's own file)
  Folder,   // a folder to read
};

struct FileQuestion {
  QString dialog;   // which dialog asks (a procedure name): its last folder is its own
  QString title;    // "Choose a File"
  QString filters;  // "All Files (*.*);;HTML files (*.htm)"
  QString current;  // the file the window names now, or empty
  FileUse use = FileUse::Read;
};

// The file dialogs and their memory of the last folders, one for the windows of a run (held by
// their WindowSession).
class FileDialogs {
 public:
  // The folder the dialog for `question` opens in.
  QString startFolder(const FileQuestion& question) const;
  // Asks for a file in the dialog's start folder and remembers the chosen file's folder; the
  // chosen file's path, or empty when none was chosen.
  QString browse(QWidget* parent, const FileQuestion& question);

  // Shows a dialog opened in `folder`: the chosen file, or empty. The platform's file dialog;
  // a test puts in an answer of its own.
  std::function<QString(QWidget* parent, const FileQuestion& question, const QString& folder)> ask =
      platformFileDialog;

  static QString platformFileDialog(QWidget* parent, const FileQuestion& question,
                                    const QString& folder);

 private:
  QHash<QString, QString> lastFolders_;
};

}  // namespace bv
