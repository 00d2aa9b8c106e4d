// A condition on the records of one table for a read in key order: SQL over
// the table's own columns with named placeholders (:f1, :f2, ...) and the
// values bound to them. Only the builders below make one, from field names
// checked against the table, so no outside text ever becomes SQL.
#pragma once
#include <QString>
#include <QVariant>
#include <vector>

#include "data/TableDesc.h"

namespace bv {

enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
// Whether texts compare letter for letter or without regard to case (as the keys do).
enum class Letters { Exact, CaseBlind };

class Filter {
 public:
  // A field of the table as one side of a condition: as stored, or in capitals.
  struct Field {
    Field(const QString& fieldName, bool inCapitals = false)  // NOLINT: a name is a field
        : name(fieldName), upper(inCapitals) {}
    QString name;
    bool upper;
  };
  static Field upper(const QString& name) { return Field(name, true); }

  // No condition: every record.
  Filter() = default;

  // field <op> value; a text value is compared as stored (without trailing spaces).
  static Filter compare(const TableDesc& table, const Field& field, Comparison op,
                        const QVariant& value, Letters letters = Letters::Exact);
  // field <op> other field of the same record.
  static Filter compareFields(const TableDesc& table, const Field& field, Comparison op,
                              const Field& other, Letters letters = Letters::Exact);
  static Filter equals(const TableDesc& table, const Field& field, const QVariant& value) {
    return compare(table, field, Comparison::Equal, value);
  }
  static Filter equalsCaseBlind(const TableDesc& table, const Field& field, const QString& text) {
    return compare(table, field, Comparison::Equal, text, Letters::CaseBlind);
  }
  // The field holds `text` anywhere / at its start; %, _ and \ in it are plain characters.
  static Filter contains(const TableDesc& table, const Field& field, const QString& text,
                         Letters letters = Letters::Exact);
  static Filter beginsWith(const TableDesc& table, const Field& field, const QString& text,
                           Letters letters = Letters::Exact);

  // The record's `field` names a record of another table by its `relatedField` (compared
  // without regard to case, as the relation between them does) for which `condition`, a filter
  // on that table, holds. The other table's file must be open.
  static Filter related(const TableDesc& table, const QString& field, const QString& relatedField,
                        const Filter& condition);

  // The record's words hold what a full-text `expression` asks for (SearchWords.h), by the
  // word index `index` (its qualified name) whose MATCH operand is `operand`.
  static Filter matchingWords(const TableDesc& table, const QString& index, const QString& operand,
                              const QString& expression);

  // Both, either, not. A filter with no condition is true: a && it is a, a || it is it.
  friend Filter operator&&(const Filter& a, const Filter& b);
  friend Filter operator||(const Filter& a, const Filter& b);
  friend Filter operator!(const Filter& a);

  bool isEmpty() const { return text_.isEmpty(); }
  // The table whose columns the condition names; null for one naming none.
  const TableDesc* table() const { return table_; }
  // The condition as SQL, its values as :f1, :f2, ... in the order of values().
  QString sql() const;
  const std::vector<QVariant>& values() const { return values_; }
  static QString placeholder(size_t index) { return QStringLiteral(":f%1").arg(index + 1); }

 private:
  Filter(const TableDesc* table, QString text, std::vector<QVariant> values)
      : table_(table), text_(std::move(text)), values_(std::move(values)) {}
  static Filter combined(const Filter& a, const Filter& b, const char* op);
  static QString operand(const TableDesc& table, const Field& field, Letters letters);

  const TableDesc* table_ = nullptr;
  // The SQL with a '?' for each value; the text never holds one otherwise.
  QString text_;
  std::vector<QVariant> values_;
};

}  // namespace bv
