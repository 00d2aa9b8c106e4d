#pragma once
// The database holds site passwords, so the program's folders are kept to their
// owner (0700) and its table and INI files too (0600), whatever the umask.
#include <QString>

namespace bv {

// Creates the folder and any missing parent folders, each new one 0700. A folder
// that already exists keeps its mode (it may be one the user chose and shares).
bool makePrivateFolder(const QString& path);

// A symbolic link to a file is followed; the file's mode is changed only when
// the user owns it. A link that leads nowhere is never used to make a file.

// Why `path` is a symbolic link that leads nowhere (its target missing, or a
// loop of links), naming it; empty when it is no such link.
QString danglingLinkText(const QString& path);

// Makes sure a file the program writes is 0600: a missing one is created empty
// with that mode (with its folder), an existing one loses any group and other
// bits when `tightenExisting`. The engine creates a table's journal with the
// table file's own mode, so the journal is private too.
bool makePrivateFile(const QString& path, bool tightenExisting = true);
// The same for a table file, with the journal files the engine may have left
// beside it by an older run.
bool makePrivateTableFile(const QString& path, bool tightenExisting = true);

}  // namespace bv
