// The engine functions that filters use on texts: capitals and case folding
// for every letter, as Qt does them (the engine's own upper() knows ASCII only).
#pragma once

struct sqlite3;

namespace bv {

inline const char* kUpperFunction = "BVUPPER";
inline const char* kFoldFunction = "BVFOLD";

// Adds both functions to the connection (Storage does, when it opens it).
void addTextFunctions(sqlite3* db);

}  // namespace bv
