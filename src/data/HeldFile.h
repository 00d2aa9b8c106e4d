// Which table file another program holds, for the messages of a change refused
// because a file is in use.
#pragma once
#include <QString>

namespace bv {

class Storage;

// The name of the first attached table file that another program holds
// (a write on it is tried, without waiting, and taken back); `otherwise` when
// none is held or a transaction is still open. A change that spans the files
// locks all of them when it starts, so the file that refused it may be any of
// them, not the one the change began with.
QString heldFileName(Storage& storage, const QString& otherwise);

}  // namespace bv
