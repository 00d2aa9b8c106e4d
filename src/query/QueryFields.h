#pragma once
// The query field description list: the fields a query may name (those of a
// location and those of its category), with the prompt, display picture, size
// and kind the query dialog shows, and the text form of the list that the
// report wizard's query shares.
#include <QString>
#include <QStringList>
#include <vector>

namespace bv {

// Flag: a number the query dialog shows as a check box.
enum class QueryFieldKind { Text, Number, Date, Choice, Flag };

struct QueryField {
  QString prompt;   // "Location (URL)"
  QString name;     // the field's name in its table, "Location"
  QString picture;  // "@s255"
  int size;         // bytes (characters for texts)
  QueryFieldKind kind;
  // The texts of the values 0, 1, ... of a choice field; a flag's one text, its check box's.
  QStringList choices;
  QString prefix = QStringLiteral("URL");  // "URL" for a location's field, "CAT" for its category's
  // "URL:Location", the name a query writes.
  QString qualified() const { return prefix + u':' + name; }
  bool isText() const { return kind == QueryFieldKind::Text; }
  // A field of the category a location is filed under (Categories, joined through the name).
  bool ofCategory() const { return prefix == QLatin1String("CAT"); }
};

// The list in its order.
const std::vector<QueryField>& queryFields();
// A field by its name in any letter case: "CAT:" names a category's field, "URL:" or no prefix
// a location's; null when the list lacks it.
const QueryField* findQueryField(const QString& name);
// The list as one text: entries separated by AB hex, the ten columns of an
// entry by A6 hex (prompt, "0", field, picture, size, 1 for text or 2 for
// numbers and dates, control kind 3 for a choice field or 1, empty, the
// choices separated by "|", empty), ending with one more AB hex.
QString queryFieldDescriptionText();

}  // namespace bv
