#pragma once
// The query field description list: the location fields a query may name,
// with the prompt, display picture, size and kind the query dialog shows,
// and the text form of the list that the report wizard's query shares.
#include <QString>
#include <QStringList>
#include <vector>

namespace bv {

enum class QueryFieldKind { Text, Number, Date, Choice };

struct QueryField {
  QString prompt;   // "Location (URL)"
  QString name;     // the field's name in the Locations table, "Location"
  QString picture;  // "@s255"
  int size;         // bytes (characters for texts)
  QueryFieldKind kind;
  QStringList choices;  // the texts of the values 0, 1, ... of a choice field
  // "URL:Location", the name a query writes.
  QString qualified() const { return QStringLiteral("URL:") + name; }
  bool isText() const { return kind == QueryFieldKind::Text; }
};

// The list in its order.
const std::vector<QueryField>& queryFields();
// A field by its name, with or without "URL:", in any letter case; null when the list lacks it.
const QueryField* findQueryField(const QString& name);
// The list as one text: entries separated by AB hex, the ten columns of an
// entry by A6 hex (prompt, "0", field, picture, size, 1 for text or 2 for
// numbers and dates, control kind 3 for a choice field or 1, empty, the
// choices separated by "|", empty), ending with one more AB hex.
QString queryFieldDescriptionText();

}  // namespace bv
