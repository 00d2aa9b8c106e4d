#pragma once
// The "JSON Lines (all fields)" file: one JSON object a line. A location is an
// object with every field under its name (the names `list --json` uses); a
// category and an HTML fragment are objects of their own kind in the same file.
// Each object names its table by label in "table" ("Categories", "CatHTML",
// "BRENVOLT"); an object without it is a location, so a `list --json` listing
// reads back too. The categories come first, then the fragments, then the
// locations, so a whole database moves in one file.
#include <QJsonObject>
#include <QStringList>
#include <optional>

#include "data/Records.h"

namespace bv {

inline const QString kJsonLinesTableKey = QStringLiteral("table");

// Every field of the record under its name, but the hidden ones, and its table's label.
template <class R>
QJsonObject jsonLinesObject(const R& record, const QStringList& hidden = {}) {
  QJsonObject o;
  const auto& fields = R::table().fields;
  const auto& m = members<R>();
  for (size_t i = 0; i < m.size(); ++i) {
    if (hidden.contains(fields[i].name)) continue;
    if (auto p = std::get_if<QString R::*>(&m[i]))
      o.insert(fields[i].name, record.*(*p));
    else
      o.insert(fields[i].name, record.*std::get<int R::*>(m[i]));
  }
  o.insert(kJsonLinesTableKey, R::table().label);
  return o;
}

// The record an object holds: its fields by name (a missing one stays empty or 0, other names
// are passed over). Nothing, with the reason in `problem`, when a field has a value of the
// wrong kind, a text longer than its field, or a number outside its field's range: such a
// record would not be stored as the file gives it.
template <class R>
std::optional<R> recordFromJsonLines(const QJsonObject& o, QString* problem);

}  // namespace bv
