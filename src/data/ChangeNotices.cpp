// The store's change notices: changes to Locations gathered while a
// transaction runs and told to the listener once it has committed.
#include <sqlite3.h>

#include <cstring>

#include "data/Storage.h"

namespace bv {

void Storage::watchChanges() {
  sqlite3_update_hook(db_, &Storage::rowChanged, this);
  sqlite3_commit_hook(db_, &Storage::committing, this);
  sqlite3_rollback_hook(db_, &Storage::rolledBack, this);
}

void Storage::rowChanged(void* self, int op, const char* schema, const char* table, qint64 rowid) {
  auto* s = static_cast<Storage*>(self);
  if (op != SQLITE_INSERT && std::strcmp(table, "Categories") == 0) ++s->categoryRemovals_;
  if (std::strcmp(table, "Locations") != 0 || std::strcmp(schema, "data") != 0) return;
  s->anyPending_ = true;
  // Past a few hundred rows a list reads afresh faster than it follows each one.
  constexpr qsizetype kMostPositions = 256;
  if (s->pending_.reset) return;
  if (s->pending_.positions.size() >= kMostPositions) {
    s->pending_ = {true, {}};
    return;
  }
  if (!s->pending_.positions.contains(rowid)) s->pending_.positions << rowid;
}

int Storage::committing(void* self) {
  auto* s = static_cast<Storage*>(self);
  if (s->anyPending_ || s->pending_.reset) {
    s->committed_ = std::move(s->pending_);
    s->anyCommitted_ = s->anyPending_;
  }
  s->pending_ = {};
  s->anyPending_ = false;
  return 0;  // go on with the commit
}

void Storage::rolledBack(void* self) {
  auto* s = static_cast<Storage*>(self);
  ++s->categoryRemovals_;  // a category added in the transaction is gone again
  s->pending_ = {};
  s->anyPending_ = false;
}

void Storage::tellCommitted() {
  const bool any = anyCommitted_;
  LocationChanges changes = std::move(committed_);
  committed_ = {};
  anyCommitted_ = false;
  if (any && listener_) listener_->locationsCommitted(changes);
}

}  // namespace bv
