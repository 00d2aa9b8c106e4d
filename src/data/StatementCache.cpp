// Keeping, reusing and finalizing the prepared statements of a table manager.
#include "data/StatementCache.h"

#include <sqlite3.h>

#include "data/CachedStatement.h"

namespace bv {

CachedStatement* StatementCache::prepare(sqlite3* db, const QString& sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return nullptr;
  }
  return new CachedStatement{st};
}

Statement StatementCache::use(CachedStatement* c) {
  if (c->inUse) {
    // Read again from inside its own read (a visit callback): a statement of
    // its own, so the outer read keeps its place.
    sqlite3_stmt* st = nullptr;
    // This copy is tied to no cache entry, so ending the inner use leaves c->inUse set for the
    // outer one.
    if (sqlite3_prepare_v2(sqlite3_db_handle(c->st), sqlite3_sql(c->st), -1, &st, nullptr) !=
        SQLITE_OK) {
      sqlite3_finalize(st);
      return {};
    }
    return Statement(st, nullptr);
  }
  c->inUse = true;
  // A reset keeps the old values bound; without this, a parameter not bound this time would reuse
  // the last one.
  sqlite3_clear_bindings(c->st);
  return Statement(c->st, c);
}

void StatementCache::drop(CachedStatement* c) {
  if (c->inUse) {
    // Statement::release() sees this mark and frees the entry.
    c->dropped = true;
    return;
  }
  sqlite3_finalize(c->st);
  delete c;
}

Statement StatementCache::get(sqlite3* db, const QString& sql) {
  auto it = bySql_.constFind(sql);
  if (it != bySql_.constEnd()) {
    // Splicing moves the entry to the front without invalidating the iterator kept in bySql_.
    recent_.splice(recent_.begin(), recent_, *it);
    return use(recent_.front().second);
  }
  CachedStatement* c = prepare(db, sql);
  if (!c) return {};
  recent_.emplace_front(sql, c);
  bySql_.insert(sql, recent_.begin());
  while (static_cast<int>(recent_.size()) > capacity_) {
    // The key text lives in the list entry, so the hash entry goes before pop_back() destroys it.
    // With capacity 2, a third text pushes out the one used longest ago.
    bySql_.remove(recent_.back().first);
    drop(recent_.back().second);
    recent_.pop_back();
  }
  return use(c);
}

Statement StatementCache::addNumbered(sqlite3* db, quint64 slot, const QString& sql) {
  CachedStatement* c = prepare(db, sql);
  if (!c) return {};
  // Numbered statements do not count towards capacity_ and stay until clear().
  numbered_.insert(slot, c);
  return use(c);
}

void StatementCache::clear() {
  for (auto& e : recent_) drop(e.second);
  recent_.clear();
  bySql_.clear();
  for (auto* c : numbered_) drop(c);
  numbered_.clear();
}

}  // namespace bv
