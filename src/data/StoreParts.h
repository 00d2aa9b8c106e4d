// What the store's source files (Storage) share: the case-blind collation
// and the small engine helpers that both attaching and the layout use.
#pragma once
#include <QString>

#include "data/Storage.h"

struct sqlite3;

namespace bv::store {

// Registers the collation of keys compared without regard to case (Collation.cpp).
void addCaseBlindCollation(sqlite3* db);

// The name of the file layer the store's connections use (TempFileCipher.cpp): the engine's
// default, with its temporary files encrypted.
const char* temporaryFileCipher();

// Runs one statement that returns a single value.
bool scalar(sqlite3* db, const QString& sql, qint64* out);

// The open of a table whose file (or table in it) is not there.
inline Storage::Opened fileNotFound() {
  return {kNotFound, QStringLiteral("File Not Found (2)")};
}

}  // namespace bv::store
