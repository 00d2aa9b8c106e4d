#pragma once
// Finding a file that the user names without regard to letter case (the
// previous version's table was named on a system where case does not count,
// and its name is shown in capitals): each part of the path is looked up in its
// folder. A folder spelt exactly as named is taken as it is; otherwise the one
// entry whose name differs only in case. Two entries that both match are an
// ambiguity the user must settle.
#include <QString>
#include <QStringList>

namespace bv {

struct FileInAnyCase {
  QString path;         // the real name, or the name as given when nothing matches
  QStringList matches;  // every entry that matched where two or more did
  bool ambiguous() const { return matches.size() > 1; }
};

// `path` is absolute (or taken from the working folder).
FileInAnyCase findFileInAnyCase(const QString& path);

}  // namespace bv
