// A statement kept by a StatementCache, shared by the cache and the one
// Statement handle that uses it at a time (Statement.cpp, StatementCache.cpp).
#pragma once

struct sqlite3_stmt;

namespace bv {

struct CachedStatement {
  sqlite3_stmt* st = nullptr;
  bool inUse = false;
  // Fell out of the cache while in use: finalized when that use ends.
  bool dropped = false;
};

}  // namespace bv
