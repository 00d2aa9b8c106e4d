// What the store's source files (Storage) share: the case-blind collation
// and the small engine helpers that both attaching and the layout use.
#pragma once
#include <QString>

struct sqlite3;

namespace bv::store {

// Registers the collation of keys compared without regard to case (Collation.cpp).
void addCaseBlindCollation(sqlite3* db);

// The name of the file layer the store's connections use (TempFileCipher.cpp): the engine's
// default, with its temporary files encrypted.
const char* temporaryFileCipher();

// Runs one statement that returns a single value.
bool scalar(sqlite3* db, const QString& sql, qint64* out);

// How an open that failed with the engine's code ends: a file in use is tried again (openTable),
// anything else stands.
int openResultOf(int code);

}  // namespace bv::store
