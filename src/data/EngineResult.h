// What a result code of the engine means to the store: a file that another
// connection holds (in use: tried again), a damaged file, or another failure.
#pragma once

namespace bv {

enum class EngineFailure { None, InUse, Damage, Other };

// Takes primary and extended codes alike; the codes of success (done, a row) are None.
EngineFailure engineFailure(int code);
// A statement interrupted on purpose (Storage::interrupt, limitWork).
bool interrupted(int code);
inline bool fileInUse(int code) {
  return engineFailure(code) == EngineFailure::InUse;
}

}  // namespace bv
