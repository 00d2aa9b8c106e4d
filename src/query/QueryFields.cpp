// The fields of the query language and of the query dialog: a category's, then a location's.
#include "query/QueryFields.h"

#include <optional>

#include "data/Records.h"

namespace bv {

namespace {

// A field of the list as its table describes it: prompt, picture and size are
// the field's description, picture and width; its kind follows its type
// unless given (a byte field is a flag or a choice).
QueryField described(const TableDesc& table, const char* name,
                     std::optional<QueryFieldKind> kind = std::nullopt, QStringList choices = {}) {
  const FieldDesc& f = table.field(QString::fromLatin1(name));
  // A kind passed in wins over the type. Without one, a Byte field would become a plain Number and
  // lose its check box or its choices.
  if (!kind) {
    switch (f.type) {
      case FieldType::Text:
      case FieldType::Memo:
        kind = QueryFieldKind::Text;
        break;
      case FieldType::Date:
        kind = QueryFieldKind::Date;
        break;
      case FieldType::Decimal:
      case FieldType::Byte:
      case FieldType::Time:
        kind = QueryFieldKind::Number;
        break;
    }
  }
  // Reading *kind needs a value, so a type added to FieldType must get a case above. The table's
  // prefix is what ofCategory() and findQueryField() compare with "CAT" and "URL".
  return {f.description, f.name, f.picture, f.width, *kind, std::move(choices), table.prefix};
}

}  // namespace

// Built at the first call and constant from then on. findQueryField() gives out pointers to the
// entries and the query tree keeps them, so the list must stay in place.
const std::vector<QueryField>& queryFields() {
  using K = QueryFieldKind;
  static const std::vector<QueryField> fields = [] {
    const TableDesc& category = CategoryRecord::table();
    const TableDesc& location = LocationRecord::table();
    return std::vector<QueryField>{
        described(category, "Category"),
        described(category, "Flag", K::Flag, {QStringLiteral("Flag")}),
        described(category, "Description"),
        described(location, "Location"),
        described(location, "Description"),
        described(location, "Category"),
        described(location, "Rating"),
        described(location, "Keyword"),
        described(location, "SiteInfo"),
        described(location, "LastVisit"),
        described(location, "LastValidated"),
        described(location, "Validated", K::Choice,
                  {QStringLiteral("Unknown"), QStringLiteral("Passed"), QStringLiteral("Failed")}),
        described(location, "MovedTo"),
        described(location, "Comments"),
        described(location, "UserName"),
        described(location, "Password"),
        described(location, "Custom1"),
        described(location, "Custom2"),
        described(location, "Custom3"),
        described(location, "OriginalFilename"),
    };
  }();
  return fields;
}

const QueryField* findQueryField(const QString& name) {
  QString prefix = QStringLiteral("URL");
  QString bare = name;
  for (const QString& p : {QStringLiteral("URL"), QStringLiteral("CAT")}) {
    // Only one prefix is cut. "cat:flag" gives CAT and "flag", while a bare "Description" keeps
    // URL and so means the location's field, though the category has one of that name too.
    if (!bare.startsWith(p + u':', Qt::CaseInsensitive)) continue;
    prefix = p;
    bare = bare.mid(p.size() + 1);
    break;
  }
  for (const QueryField& f : queryFields())
    if (f.prefix == prefix && f.name.compare(bare, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

QString queryFieldDescriptionText() {
  const QChar entry(0xAB), column(0xA6);
  QString out;
  for (const QueryField& f : queryFields()) {
    // A flag gets control kind 2, between the plain field's 1 and the choice's 3.
    const int control =
        f.kind == QueryFieldKind::Choice ? 3 : (f.kind == QueryFieldKind::Flag ? 2 : 1);
    // The order of the columns is the format, and empty ones must stay to keep the count at ten.
    // For URL:Validated the last five are 2, 3, empty, "Unknown|Passed|Failed" and empty.
    const QStringList columns{f.prompt,
                              QStringLiteral("0"),
                              f.qualified(),
                              f.picture,
                              QString::number(f.size),
                              f.isText() ? QStringLiteral("1") : QStringLiteral("2"),
                              QString::number(control),
                              QString(),
                              f.choices.join(u'|'),
                              QString()};
    out += columns.join(column) + entry;
  }
  return out;
}

}  // namespace bv
