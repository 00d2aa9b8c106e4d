#pragma once
#include "data/TableManager.h"

namespace bv {

enum class OpenMode { ReadWrite, ReadOnly };

// Opens a table outside its file manager's own open: creates a missing file
// (when `create`), gives a locked file the lock recovery time, offers to
// rebuild damaged keys, and ends the program when the table cannot be opened.
// `shared` replaces the mode by read and write, shared. Returns only when the
// table is open (it then counts as one open of the file manager).
void openOrCreateTable(TableManager& table, bool create, bool skipMissing, OpenMode mode,
                       bool shared);

}  // namespace bv
