#pragma once
// The locations in one order: a snapshot of their row ids taken with one
// statement, pages of records read by those ids, and the step locator's
// search, all within the same limits.
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/Filter.h"
#include "data/Records.h"
#include "data/Statement.h"

namespace bv {

class MessageService;
class Storage;
struct SearchWords;

// How the list is ordered: by a key of the table (a tab) or by one field (a
// clicked heading), ascending or descending.
struct LocationSort {
  QString key;    // "K_Description", ...; empty for a field's order
  QString field;  // the field of a heading's order
  bool descending = false;
  static LocationSort byKey(const QString& key) { return {key, {}, false}; }
  static LocationSort byField(const QString& field, bool descending) {
    return {{}, field, descending};
  }
  bool operator==(const LocationSort&) const = default;
};

// What narrows the list: the category of the "Category" tab, the list's
// column filter (one field equal to the value of a cell) and the compiled
// query, all bound values.
struct LocationLimits {
  std::optional<QString> category;
  QString filterField;  // empty: no column filter
  QVariant filterValue;
  Filter query;    // no condition: no query
  QString search;  // the words of the search field (SearchWords.h); empty: none
  bool operator==(const LocationLimits& other) const {
    return category == other.category && filterField == other.filterField &&
           search == other.search && filterValue == other.filterValue &&
           query.sql() == other.query.sql() && query.values() == other.query.values();
  }
};

class LocationOrder {
 public:
  // Records read by one page read: a fixed number of placeholders, one statement.
  static constexpr int kPageSize = 64;
  // The most milliseconds a window's first read of a search checked record by record takes.
  static constexpr int kCheckedAlongMs = 20;

  // The Locations table must be open (its file attached) while the order is
  // used. A key or field the table lacks throws UnknownName.
  // `quickPlan`: a search is planned with what the word index tells at once (for a window).
  LocationOrder(Storage& storage, MessageService& messages, LocationSort sort,
                LocationLimits limits = {}, bool quickPlan = false);
  ~LocationOrder();
  LocationOrder(const LocationOrder&) = delete;
  LocationOrder& operator=(const LocationOrder&) = delete;

  const LocationSort& sort() const { return sort_; }
  const LocationLimits& limits() const { return limits_; }

  // Takes a new snapshot of the row ids in this order (a few milliseconds
  // through a key, more for a field without one). False, with the read error
  // shown, when the store failed; the snapshot is then empty.
  bool takeSnapshot();
  const std::vector<qint64>& ids() const { return ids_; }
  // Takes the row ids built elsewhere (OrderBuilder) for this order.
  void adoptIds(std::vector<qint64> ids) { ids_ = std::move(ids); }

  // The row ids of the first `count` locations in this order, read through
  // the order's key: what a list shows first while its full order is built.
  // Only the rows read by then (the first of the order, or none), and no message,
  // when that takes more than about `steps` steps of the engine (an order without a
  // key sorts every record first, a rare query reads much of the key): then
  // `withinSteps` is false. Nothing, with the read error shown, when the read failed.
  // With `ms`, the read may also end after about that many milliseconds, once a hundredth of
  // its steps are done.
  std::vector<qint64> readFirst(int count, int steps, bool* withinSteps = nullptr, int ms = 0);

  // The records of up to kPageSize ids, in the order of the ids; a record
  // deleted meanwhile is left out. Each call is one read of the store.
  std::vector<LocationRecord> readRecords(const qint64* ids, int count);
  int pageReads() const { return pageReads_; }

  // The field the step locator searches in this order: the first field of the
  // order that the limits do not fix.
  QString locatorField() const;
  // The row id of the first location, in this order and within the limits,
  // whose locator field begins with prefix (letters compared without regard to
  // case); nullopt when none does. Dates are not searched.
  std::optional<qint64> locate(const QString& prefix);

  // Whether changing a record from `before` to `after` may move it in this
  // order or take it into or out of the limits.
  bool orderMayChange(const LocationRecord& before, const LocationRecord& after) const;

  // How many locations within the limits hold each value of a field, in the
  // field's order (the list's graph).
  std::vector<std::pair<QVariant, qint64>> countBy(const QString& field);

 private:
  struct Sql;
  QStringList orderFields() const;
  void addSearch(const SearchWords& words, bool quickPlan);
  // How many candidates the search's rare words leave, counting at most most + 1; nullopt,
  // with the engine's code, when the read failed.
  std::optional<qint64> countCandidates(qint64 most, int* resultCode);
  Statement::Step takeSnapshotInTwoReads();

  Storage& storage_;
  MessageService& messages_;
  LocationSort sort_;
  LocationLimits limits_;
  std::unique_ptr<Sql> sql_;
  std::vector<qint64> ids_;
  int pageReads_ = 0;
};

// A field's value in a record, by the field's name (a number or a text).
QVariant locationFieldValue(const LocationRecord& record, const QString& field);

}  // namespace bv
