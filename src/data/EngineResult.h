// What a result code of the engine means to the store: a file that another
// connection holds (in use: tried again), a damaged file, a file that is no
// table file (or not one the key opens), or another failure.
#pragma once

namespace bv {

enum class EngineFailure { None, InUse, Damage, NotADatabase, Other };

// Takes primary and extended codes alike; the codes of success (done, a row) are None.
EngineFailure engineFailure(int code);
// A statement interrupted on purpose (Storage::interrupt, limitWork).
bool interrupted(int code);
inline bool fileInUse(int code) {
  return engineFailure(code) == EngineFailure::InUse;
}
// The file's first page does not read as a table file: a wrong key for an encrypted file, or
// a file of another kind.
inline bool notADatabase(int code) {
  return engineFailure(code) == EngineFailure::NotADatabase;
}

}  // namespace bv
