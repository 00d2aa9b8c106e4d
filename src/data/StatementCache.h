// The prepared statements of one table manager: a fixed set kept under
// numbers, and the most recently used statements kept by their SQL text.
#pragma once
#include <QHash>
#include <QString>
#include <list>

#include "data/Statement.h"

struct sqlite3;

namespace bv {

class StatementCache {
 public:
  explicit StatementCache(int capacity) : capacity_(capacity) {}
  ~StatementCache() { clear(); }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // The statement of this SQL text, prepared when not kept. Past the
  // capacity the least recently used one is finalized (at the end of its use
  // when it is being stepped). An empty handle when the text does not prepare.
  Statement get(sqlite3* db, const QString& sql);
  // The statement kept under `slot`, prepared from build() the first time.
  template <class Build>
  Statement numbered(sqlite3* db, quint64 slot, Build build) {
    auto it = numbered_.constFind(slot);
    if (it != numbered_.constEnd()) return use(*it);
    return addNumbered(db, slot, build());
  }
  // Finalizes every statement kept (a statement being stepped at the end of its use).
  void clear();
  // How many statements are kept by SQL text.
  int size() const { return static_cast<int>(recent_.size()); }
  int capacity() const { return capacity_; }

 private:
  using Entry = std::pair<QString, CachedStatement*>;
  static Statement use(CachedStatement* c);
  static CachedStatement* prepare(sqlite3* db, const QString& sql);
  static void drop(CachedStatement* c);
  Statement addNumbered(sqlite3* db, quint64 slot, const QString& sql);

  int capacity_;
  std::list<Entry> recent_;  // most recently used first
  QHash<QString, std::list<Entry>::iterator> bySql_;
  QHash<quint64, CachedStatement*> numbered_;
};

}  // namespace bv
