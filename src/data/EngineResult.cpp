// The one mapping of the engine's result codes to what they mean to the store.
#include "data/EngineResult.h"

#include <sqlite3.h>

namespace bv {

EngineFailure engineFailure(int code) {
  switch (code & 0xff) {  // an extended code carries its primary code in its low byte
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return EngineFailure::None;
    // Another connection holds the file (BUSY), or a table or the schema in it (LOCKED).
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return EngineFailure::InUse;
    case SQLITE_CORRUPT:
      return EngineFailure::Damage;
    case SQLITE_NOTADB:
      return EngineFailure::NotADatabase;
    default:
      return EngineFailure::Other;
  }
}

bool interrupted(int code) {
  return (code & 0xff) == SQLITE_INTERRUPT;
}

}  // namespace bv
