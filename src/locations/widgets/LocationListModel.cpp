#include "locations/widgets/LocationListModel.h"

#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QSet>
#include <QUrl>

#include "data/Program.h"
#include "data/StandardMessages.h"
#include "data/Text.h"
#include "locations/InternetShortcut.h"
#include "locations/LocationColumns.h"
#include "locations/widgets/LocationIcons.h"

namespace bv {

LocationListModel::LocationListModel(Program& program, QObject* parent)
    : QAbstractTableModel(parent),
      program_(program),
      locations_(program.storage(), program.messages()),
      pages_(kCachedPages) {
  locations_.open();
  connect(&program, &Program::locationsChanged, this, &LocationListModel::locationsChanged);
  builder_ = std::make_unique<OrderBuilder>(
      program.storage().options(),
      [this](quint64 request, std::vector<qint64> ids, qint64 total, QString error) {
        // The rows of the ids are found here, on the builder's thread: for a million rows
        // that would hold the window for a while.
        QHash<qint64, int> rows;
        rows.reserve(static_cast<qsizetype>(ids.size()));
        for (size_t i = 0; i < ids.size(); ++i) rows.insert(ids[i], static_cast<int>(i));
        // Back on the model's thread; a call still queued when the model goes is dropped.
        QMetaObject::invokeMethod(
            this,
            [this, request, ids = std::move(ids), rows = std::move(rows), total, error]() mutable {
              built(request, std::move(ids), std::move(rows), total, error);
            },
            Qt::QueuedConnection);
      },
      [this](quint64 request, std::vector<qint64> ids) {
        QMetaObject::invokeMethod(
            this,
            [this, request, ids = std::move(ids)]() mutable {
              firstBuilt(request, std::move(ids));
            },
            Qt::QueuedConnection);
      });
}

LocationListModel::~LocationListModel() {
  builder_.reset();  // its thread ends before the model's members go
  order_.reset();
  locations_.close();
}

void LocationListModel::setOrder(const LocationSort& sort, const LocationLimits& limits) {
  beginResetModel();
  if (order_) pageReadsBefore_ += order_->pageReads();
  // The window plans a search with what the index tells at once; the builder's thread weighs
  // every word.
  order_ =
      std::make_unique<LocationOrder>(program_.storage(), program_.messages(), sort, limits, true);
  std::vector<qint64> first;
  bool withinSteps = true;
  if (locations_.isOpen())
    first = order_->readFirst(kFirstRows, kFirstReadSteps, &withinSteps, kFirstReadMs);
  // A read cut short shows what it read when that fills a screen: the builder's thread then
  // builds only the full order.
  const bool screenful = first.size() >= static_cast<size_t>(kScreenRows);
  if (!withinSteps && !screenful) first.clear();
  placeIds(std::move(first), false);
  endResetModel();
  startBuilding(withinSteps || screenful ? 0 : kFirstRows);
}

void LocationListModel::firstBuilt(quint64 request, std::vector<qint64> ids) {
  // Only while the list of this order is still empty: the full order may have come first.
  if (request != request_ || !order_ || !counting_ || rowCount() > 0 || ids.empty()) return;
  beginInsertRows({}, 0, static_cast<int>(ids.size()) - 1);
  placeIds(std::move(ids), false);
  endInsertRows();
  emit firstRowsShown();
}

void LocationListModel::placeIds(std::vector<qint64> ids, bool layout,
                                 std::optional<QHash<qint64, int>> rowsOfIds) {
  QModelIndexList before;
  std::vector<qint64> kept;
  if (layout) {
    emit layoutAboutToBeChanged();
    before = persistentIndexList();
    kept.reserve(static_cast<size_t>(before.size()));
    for (const QModelIndex& i : before)
      kept.push_back(order_->ids().at(static_cast<size_t>(i.row())));
  }
  order_->adoptIds(std::move(ids));
  pages_.clear();
  if (rowsOfIds) {
    rowOfId_ = std::move(*rowsOfIds);
  } else {
    rowOfId_.clear();
    const auto& now = order_->ids();
    rowOfId_.reserve(static_cast<qsizetype>(now.size()));
    for (size_t i = 0; i < now.size(); ++i) rowOfId_.insert(now[i], static_cast<int>(i));
  }
  if (!layout) return;
  QModelIndexList after;
  after.reserve(before.size());
  const int rows = rowCount();
  QSet<std::pair<int, int>> taken;  // the places of the records kept, by row and column
  for (qsizetype k = 0; k < before.size(); ++k) {
    const int row = rowOf(kept[static_cast<size_t>(k)]);
    after << (row >= 0 ? index(row, before[k].column()) : QModelIndex());
    if (row >= 0) taken.insert({row, before[k].column()});
  }
  // A record gone from the list leaves the highlight where it was, unless a record kept
  // stands there now: two persistent indexes on one place would leave the model's list of
  // them wrong (dropping one drops both from it, and the other outlives the model).
  for (qsizetype k = 0; k < before.size(); ++k) {
    if (rowOf(kept[static_cast<size_t>(k)]) >= 0) continue;
    const std::pair<int, int> place{qMin(before[k].row(), rows - 1), before[k].column()};
    if (place.first < 0 || taken.contains(place)) continue;
    taken.insert(place);
    after[k] = index(place.first, place.second);
  }
  changePersistentIndexList(before, after);
  emit layoutChanged();
}

void LocationListModel::startBuilding(int firstRows) {
  if (!order_ || !locations_.isOpen()) return;
  builder_->build(++request_, order_->sort(), order_->limits(), firstRows);
  if (!counting_) {
    counting_ = true;
    emit countingChanged(true);
  }
}

void LocationListModel::built(quint64 request, std::vector<qint64> ids, QHash<qint64, int> rows,
                              qint64 total, const QString& error) {
  if (request != request_ || !order_) return;  // a newer request is on its way
  if (!error.isEmpty()) {
    program_.messages().show(
        msg::recordRetrievalError(error, program_.storage().displayName(LocationRecord::table())));
  } else {
    total_ = total;
    placeIds(std::move(ids), true, std::move(rows));
  }
  ++ordersPlaced_;
  counting_ = false;
  emit countingChanged(false);
}

QString LocationListModel::countText() const {
  if (counting_) return QStringLiteral("Counting\u2026");
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const qint64 shown = rowCount();
  const QString all = english.toString(total_) +
                      (total_ == 1 ? QStringLiteral(" location") : QStringLiteral(" locations"));
  if (!order_ || order_->limits() == LocationLimits{}) return all;
  return english.toString(shown) + QStringLiteral(" of ") + all;
}

void LocationListModel::reread() {
  if (!order_) return;
  // The first rows as they are now, and the records the view holds on to (the highlight)
  // after them, until the full order is in place.
  bool withinSteps = true;
  std::vector<qint64> ids;
  if (locations_.isOpen())
    ids = order_->readFirst(kFirstRows, kFirstReadSteps, &withinSteps, kFirstReadMs);
  if (withinSteps) {
    QSet<qint64> shown(ids.begin(), ids.end());
    for (const QModelIndex& i : persistentIndexList()) {
      const qint64 id = order_->ids().at(static_cast<size_t>(i.row()));
      if (!shown.contains(id) && locations_.fetchPosition(id)) {
        ids.push_back(id);
        shown.insert(id);
      }
    }
    placeIds(std::move(ids), true);
  }
  // An order that takes longer to read keeps its rows until its new order is in place; an
  // empty list shows the first rows as soon as the builder has them.
  startBuilding(withinSteps || rowCount() > 0 ? 0 : kFirstRows);
}

void LocationListModel::locationsChanged(const LocationChanges& changes) {
  if (!order_) return;
  // While the full order is built, a change is read with it: the building starts again.
  if (changes.reset || counting_) return reread();
  std::vector<int> changed;
  for (qint64 id : changes.positions) {
    const int row = rowOf(id);
    auto now = locations_.fetchPosition(id);
    if (row < 0) {
      // Added, or changed into the limits: the list changes. Gone and not shown: nothing.
      if (now) return reread();
      continue;
    }
    const LocationRecord* before = cached(row, false);
    if (!now || !before || order_->orderMayChange(*before, *now)) return reread();
    if (Page* page = pages_.object(row / LocationOrder::kPageSize))
      (*page)[static_cast<size_t>(row % LocationOrder::kPageSize)] = std::move(*now);
    changed.push_back(row);
  }
  for (int row : changed) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Returns a pointer into the cache, null for a row out of range, a deleted record, or an unread
// page when read is false. It holds only until a page is inserted or the cache is cleared, so
// don't keep it across another call.
const LocationRecord* LocationListModel::cached(int row, bool read) const {
  if (!order_ || row < 0 || row >= rowCount()) return nullptr;
  const int pageNumber = row / LocationOrder::kPageSize;
  Page* page = pages_.object(pageNumber);
  if (!page) {
    if (!read) return nullptr;
    const auto& ids = order_->ids();
    const int first = pageNumber * LocationOrder::kPageSize;
    // The last page may be short. If kPageSize were 100, row 230 of 250 would be on page 2, which
    // starts at 200 and holds 50.
    const int count = qMin(LocationOrder::kPageSize, static_cast<int>(ids.size()) - first);
    auto records = const_cast<LocationOrder&>(*order_).readRecords(ids.data() + first, count);
    page = new Page(static_cast<size_t>(count));
    // A record deleted since the snapshot leaves its row empty until the list is read again.
    size_t next = 0;
    // Matches both lists in one pass, relying on records arriving in the order of the ids. For ids
    // 5, 6, 7 and records 5, 7, the slot of 6 stays empty and 7 still lands in the third.
    for (int i = 0; i < count && next < records.size(); ++i)
      if (records[next].position == ids[static_cast<size_t>(first + i)])
        (*page)[static_cast<size_t>(i)] = std::move(records[next++]);
    // The cache takes ownership and may drop an older page. Each page costs 1, well within the
    // limit, so the new one survives its own insertion.
    pages_.insert(pageNumber, page);
  }
  const auto& slot = (*page)[static_cast<size_t>(row % LocationOrder::kPageSize)];
  return slot ? &*slot : nullptr;
}

// Hands out a copy, so callers may keep it when the page leaves the cache.
std::optional<LocationRecord> LocationListModel::record(int row) const {
  const LocationRecord* r = cached(row, true);
  if (!r) return std::nullopt;
  return *r;
}

int LocationListModel::locatorColumn() const {
  return order_ ? columnOfField(order_->locatorField()) : -1;
}

int LocationListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !order_ ? 0 : static_cast<int>(order_->ids().size());
}

int LocationListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kLocationColumnCount;
}

QVariant LocationListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() ||
      (role != Qt::DisplayRole && role != SortRole && role != Qt::DecorationRole))
    return {};
  // Ruled out before the record is looked up, so asking for an icon in other columns costs no
  // read.
  if (role == Qt::DecorationRole && index.column() != kValidatedColumn) return {};
  const LocationRecord* r = cached(index.row(), true);
  if (!r) return {};
  if (role == Qt::DecorationRole) return validationIcon(r->Validated);
  if (role == SortRole) return locationColumnValue(*r, index.column());
  return locationColumnText(*r, index.column());
}

QVariant LocationListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kLocationColumnCount)
    return QAbstractTableModel::headerData(section, orientation, role);
  return locationColumns()[static_cast<size_t>(section)].heading;
}

Qt::ItemFlags LocationListModel::flags(const QModelIndex& index) const {
  // The invalid index stands for the area outside the rows, so files can be dropped there and on
  // an empty list too.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

void LocationListModel::sort(int column, Qt::SortOrder order) {
  if (!order_ || column < 0 || column >= kLocationColumnCount) return;
  // The limits are copied because setOrder() replaces the order they come from.
  const LocationLimits limits = order_->limits();
  setOrder(LocationSort::byField(locationColumns()[static_cast<size_t>(column)].field,
                                 order == Qt::DescendingOrder),
           limits);
}

// The store search covers the whole order: it ignores the start row and the wrap flag, and gives
// one hit at most even if more are asked for.
QModelIndexList LocationListModel::match(const QModelIndex& start, int role, const QVariant& value,
                                         int hits, Qt::MatchFlags flags) const {
  const bool startsWith = (flags & Qt::MatchTypeMask) == Qt::MatchStartsWith;
  if (!order_ || !start.isValid() || start.column() != locatorColumn() || !startsWith ||
      (flags & Qt::MatchCaseSensitive) || (role != Qt::DisplayRole && role != SortRole))
    return QAbstractTableModel::match(start, role, value, hits, flags);
  auto id = const_cast<LocationOrder&>(*order_).locate(value.toString());
  if (!id) return {};
  const int row = rowOf(*id);
  // The store may find a record that is not in the current snapshot; that counts as no match.
  if (row < 0) return {};
  return {index(row, start.column())};
}

QStringList LocationListModel::mimeTypes() const {
  return {QStringLiteral("text/uri-list"), QStringLiteral("text/plain")};
}

QMimeData* LocationListModel::mimeData(const QModelIndexList& indexes) const {
  if (indexes.isEmpty()) return nullptr;
  // Only the first index counts, so a drag of several rows carries one address. The caller owns
  // the returned data.
  auto r = record(indexes.first().row());
  if (!r) return nullptr;
  auto* data = new QMimeData;
  const QString url = clip(r->Location);
  data->setUrls({QUrl::fromUserInput(url)});
  data->setText(url);
  return data;
}

// Keeps local files with a shortcut's name and passes over the rest, so a mixed drop still yields
// its shortcuts.
QStringList LocationListModel::shortcutPaths(const QMimeData* data) {
  QStringList paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && isShortcutName(QFileInfo(url.toLocalFile()).fileName()))
      paths << url.toLocalFile();
  return paths;
}

bool LocationListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                        const QModelIndex&) const {
  return action == Qt::CopyAction && !shortcutPaths(data).isEmpty();
}

bool LocationListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                     const QModelIndex&) {
  // The model inserts nothing itself; it passes the paths on by signal, and the place of the drop
  // plays no part.
  if (action != Qt::CopyAction) return false;
  const QStringList paths = shortcutPaths(data);
  if (paths.isEmpty()) return false;
  emit shortcutsDropped(paths);
  return true;
}

}  // namespace bv
