// Looking a path up part by part without regard to letter case.
#include "transfer/FileInAnyCase.h"

#include <QDir>
#include <QFileInfo>

namespace bv {
namespace {

// The entries of `folder` named `name` in any letter case.
QStringList entriesInAnyCase(const QString& folder, const QString& name, QDir::Filters kinds) {
  QStringList found;
  // Hidden and System widen the listing, as entryList() otherwise leaves out dot files and special
  // files.
  const QStringList all =
      QDir(folder).entryList(kinds | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& entry : all)
    if (QString::compare(entry, name, Qt::CaseInsensitive) == 0)
      found << QDir(folder).filePath(entry);
  return found;
}

}  // namespace

FileInAnyCase findFileInAnyCase(const QString& path) {
  // The walk below starts at "/", so the path must be absolute and free of "." and ".." parts.
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (parts.isEmpty()) return {path, {}};
  const QString name = parts.takeLast();
  QString folder = QStringLiteral("/");
  for (const QString& part : parts) {
    const QString exact = QDir(folder).filePath(part);
    // An exactly spelt folder wins even when a sibling differs only in case, so it cannot be
    // ambiguous.
    if (QFileInfo(exact).isDir()) {
      folder = exact;
      continue;
    }
    const QStringList found = entriesInAnyCase(folder, part, QDir::Dirs);
    if (found.isEmpty()) return {path, {}};
    // Here the matches are folders, not files; the walk stops because either could hold the name.
    if (found.size() > 1) return {path, found};
    folder = found.front();
  }
  // The last part gets no exact-spelling preference: with "Data.tps" and "DATA.TPS" both present,
  // either spelling returns two matches.
  const QStringList found = entriesInAnyCase(folder, name, QDir::AllEntries | QDir::System);
  if (found.isEmpty()) return {path, {}};
  if (found.size() > 1) return {path, found};
  return {found.front(), {}};
}

}  // namespace bv
