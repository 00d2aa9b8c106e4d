#pragma once
// The list model of the locations browser over a LocationOrder: as many rows
// as the order's snapshot holds, records read a page at a time into a
// bounded cache. A new order shows its first rows at once, read through the
// order's key; the full order (the row ids of every location in it) is built
// by an OrderBuilder on a thread of its own and put in place when it is
// ready, keeping the highlighted record, so that a list of a million
// locations opens, changes order and follows changes without a wait.
#include <QAbstractTableModel>
#include <QCache>
#include <QHash>
#include <memory>
#include <optional>
#include <vector>

#include "data/FileManager.h"
#include "data/LocationChanges.h"
#include "locations/LocationOrder.h"
#include "locations/OrderBuilder.h"

namespace bv {

class Program;

class LocationListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The raw value of a cell (a number, a day number, the stored text).
  static constexpr int SortRole = Qt::UserRole;
  // Pages of LocationOrder::kPageSize records kept in memory at most.
  static constexpr int kCachedPages = 48;
  // The rows shown while the full order is built, and the most work their read may take.
  static constexpr int kFirstRows = 128;
  // A first read that needs more than about 40 ms is left to the builder's thread, which
  // shows the first rows as soon as it has them.
  static constexpr int kFirstReadSteps = 400000;
  static constexpr int kFirstReadMs = 40;
  // A first read cut short by its limit shows its rows when they are at least this many.
  static constexpr int kScreenRows = 48;

  // Opens the Locations table for the model's life and follows the program's
  // locationsChanged. The list is empty until setOrder().
  explicit LocationListModel(Program& program, QObject* parent = nullptr);
  ~LocationListModel() override;

  // Shows the locations in a new order or within new limits: the first rows at
  // once (the view is reset), the full order when it is built.
  void setOrder(const LocationSort& sort, const LocationLimits& limits);
  const LocationOrder* order() const { return order_.get(); }
  LocationOrder* order() { return order_.get(); }
  LocationsFile& locations() { return locations_; }

  // Reads the list again in the same order, keeping the highlighted record
  // (and the persistent indexes of the view): the first rows and the records
  // highlighted at once, the full order when it is built.
  void reread();
  // Whether the full order is still being built (the row count is not yet the
  // order's), and how many times one was put in place.
  bool counting() const { return counting_; }
  // How many locations the table holds in all, as of the last full order put in place.
  qint64 totalCount() const { return total_; }
  // "96,000 locations", "1,234 of 96,000 locations" within limits, or "Counting…".
  QString countText() const;
  int ordersPlaced() const { return ordersPlaced_; }

  // The record on a row (read through the cache), or nullopt.
  std::optional<LocationRecord> record(int row) const;
  // The row of the record with that row id, or -1.
  int rowOf(qint64 position) const { return rowOfId_.value(position, -1); }
  // The column the step locator searches in the current order.
  int locatorColumn() const;
  // Page reads of the store since the model was made, whatever the order.
  int pageReads() const { return pageReadsBefore_ + (order_ ? order_->pageReads() : 0); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Orders the list by a column's field (a clicked heading), within the same limits.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
  // A case-blind "starts with" search of the locator column goes to the
  // store; anything else is the model's ordinary search.
  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                        Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith |
                                                              Qt::MatchWrap)) const override;

  // A dragged row carries its URL (text/uri-list and text); Internet shortcut
  // files dropped on the list are handed on through shortcutsDropped.
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
  bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                       const QModelIndex& parent) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

 signals:
  void shortcutsDropped(const QStringList& paths);
  // The full order is being built (true) or is in place with its exact count (false).
  void countingChanged(bool counting);
  // The first rows of a new order came from the builder's thread (the list was empty).
  void firstRowsShown();

 private:
  using Page = std::vector<std::optional<LocationRecord>>;
  void locationsChanged(const LocationChanges& changes);
  // Shows these row ids, keeping the view's persistent indexes on their records.
  void placeIds(std::vector<qint64> ids, bool layout,
                std::optional<QHash<qint64, int>> rows = std::nullopt);
  void startBuilding(int firstRows = 0);
  void firstBuilt(quint64 request, std::vector<qint64> ids);
  void built(quint64 request, std::vector<qint64> ids, QHash<qint64, int> rows, qint64 total,
             const QString& error);
  const LocationRecord* cached(int row, bool read) const;
  static QStringList shortcutPaths(const QMimeData* data);

  Program& program_;
  LocationsFile locations_;
  std::unique_ptr<LocationOrder> order_;
  int pageReadsBefore_ = 0;
  QHash<qint64, int> rowOfId_;
  mutable QCache<int, Page> pages_;
  std::unique_ptr<OrderBuilder> builder_;
  quint64 request_ = 0;
  bool counting_ = false;
  int ordersPlaced_ = 0;
  qint64 total_ = 0;
};

}  // namespace bv
