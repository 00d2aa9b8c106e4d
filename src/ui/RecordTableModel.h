#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <functional>
#include <vector>

namespace bv {

// A small list of records read from a table in key order. Each column shows a
// text made from the record and gives its raw value (a number, a day) under
// SortRole for sorting; reload() reads the rows again through the loader.
template <class R>
class RecordTableModel : public QAbstractTableModel {
 public:
  static constexpr int SortRole = Qt::UserRole;
  struct Column {
    QString heading;
    std::function<QString(const R&)> text;
    std::function<QVariant(const R&)> raw = {};  // none: the text sorts
  };
  using Loader = std::function<std::vector<R>()>;

  RecordTableModel(std::vector<Column> columns, Loader loader, QObject* parent = nullptr)
      : QAbstractTableModel(parent), columns_(std::move(columns)), loader_(std::move(loader)) {}

  void reload() {
    beginResetModel();
    rows_ = loader_();
    rowByPosition_.clear();
    rowByPosition_.reserve(static_cast<qsizetype>(rows_.size()));
    for (size_t i = 0; i < rows_.size(); ++i)
      rowByPosition_.insert(rows_[i].position, static_cast<int>(i));
    endResetModel();
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if ((role != Qt::DisplayRole && role != SortRole) || !index.isValid() ||
        index.row() >= rowCount())
      return {};
    const Column& c = columns_[static_cast<size_t>(index.column())];
    const R& r = rows_[static_cast<size_t>(index.row())];
    if (role == SortRole && c.raw) return c.raw(r);
    return c.text(r);
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
      return QAbstractTableModel::headerData(section, orientation, role);
    return columns_[static_cast<size_t>(section)].heading;
  }

  const R& record(int row) const { return rows_.at(static_cast<size_t>(row)); }
  // The row of the stored record at that position, or -1.
  int rowOf(qint64 position) const { return rowByPosition_.value(position, -1); }

 private:
  std::vector<Column> columns_;
  Loader loader_;
  std::vector<R> rows_;
  QHash<qint64, int> rowByPosition_;
};

}  // namespace bv
