/*
 * Chooses the folder a file dialog opens in, shows the dialog and remembers where the user went.
 * browse() ties these together: startFolder() picks the folder, the replaceable ask function shows
 * the dialog, and a non-empty answer updates the memory kept per dialog name.
 */
#include "ui/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace bv {

QString FileDialogs::startFolder(const FileQuestion& question) const {
  // A name without a folder is one in the data folder: it leads nowhere here.
  const QString named = question.current.trimmed();
  const QFileInfo file(named);
  if (!named.isEmpty() && file.isAbsolute() && file.dir().exists()) return file.absolutePath();
  const QString last = lastFolders_.value(question.dialog);
  if (!last.isEmpty() && QDir(last).exists()) return last;
  return QDir::homePath();
}

QString FileDialogs::browse(QWidget* parent, const FileQuestion& question) {
  const QString chosen = ask(parent, question, startFolder(question));
  // A cancelled dialog leaves the memory as it was. For a chosen folder the parent is remembered:
  // /a/Favorites stores /a.
  if (!chosen.isEmpty()) lastFolders_.insert(question.dialog, QFileInfo(chosen).absolutePath());
  return chosen;
}

QString FileDialogs::platformFileDialog(QWidget* parent, const FileQuestion& question,
                                        const QString& folder) {
  // The file the window names is offered again, in the start folder.
  const QString name = QFileInfo(question.current.trimmed()).fileName();
  // Only the last part of the name is used, so "sub/list.htm" with folder /home/u gives
  // /home/u/list.htm.
  const QString start = name.isEmpty() ? folder : QDir(folder).filePath(name);
  switch (question.use) {
    case FileUse::Read:
      return QFileDialog::getOpenFileName(parent, question.title, start, question.filters);
    case FileUse::Write:
      return QFileDialog::getSaveFileName(parent, question.title, start, question.filters);
    case FileUse::Replace:
      return QFileDialog::getSaveFileName(parent, question.title, start, question.filters, nullptr,
                                          QFileDialog::DontConfirmOverwrite);
    case FileUse::Folder:
      // A folder question starts from the folder alone, without the file name.
      return QFileDialog::getExistingDirectory(parent, question.title, folder);
  }
  return {};
}

}  // namespace bv
