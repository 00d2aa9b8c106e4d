// The fields of the query language and of the query dialog: a category's, then a location's.
#include "query/QueryFields.h"

namespace bv {

const std::vector<QueryField>& queryFields() {
  using K = QueryFieldKind;
  static const std::vector<QueryField> fields{
      {QStringLiteral("Category"),
       QStringLiteral("Category"),
       QStringLiteral("@s50"),
       50,
       K::Text,
       {},
       QStringLiteral("CAT")},
      {QStringLiteral("Flag"),
       QStringLiteral("Flag"),
       QStringLiteral("@n3"),
       1,
       K::Flag,
       {QStringLiteral("Flag")},
       QStringLiteral("CAT")},
      {QStringLiteral("Description"),
       QStringLiteral("Description"),
       QStringLiteral("@s255"),
       1000,
       K::Text,
       {},
       QStringLiteral("CAT")},
      {QStringLiteral("Location (URL)"),
       QStringLiteral("Location"),
       QStringLiteral("@s255"),
       255,
       K::Text,
       {}},
      {QStringLiteral("Description of site"),
       QStringLiteral("Description"),
       QStringLiteral("@s255"),
       255,
       K::Text,
       {}},
      {QStringLiteral("Category"),
       QStringLiteral("Category"),
       QStringLiteral("@s50"),
       50,
       K::Text,
       {}},
      {QStringLiteral("Rating"), QStringLiteral("Rating"), QStringLiteral("@N2"), 2, K::Number, {}},
      {QStringLiteral("Keyword (or alternate category)"),
       QStringLiteral("Keyword"),
       QStringLiteral("@s10"),
       10,
       K::Text,
       {}},
      {QStringLiteral("Information about site"),
       QStringLiteral("SiteInfo"),
       QStringLiteral("@s255"),
       1000,
       K::Text,
       {}},
      {QStringLiteral("Date of last visit"),
       QStringLiteral("LastVisit"),
       QStringLiteral("@d17"),
       4,
       K::Date,
       {}},
      {QStringLiteral("Date of last validation"),
       QStringLiteral("LastValidated"),
       QStringLiteral("@d17"),
       4,
       K::Date,
       {}},
      {QStringLiteral("Validated 0=Unknown, 1=Pass, 2=Fail"),
       QStringLiteral("Validated"),
       QStringLiteral("@n3"),
       1,
       K::Choice,
       {QStringLiteral("Unknown"), QStringLiteral("Passed"), QStringLiteral("Failed")}},
      {QStringLiteral("URL this entry has moved to"),
       QStringLiteral("MovedTo"),
       QStringLiteral("@s255"),
       255,
       K::Text,
       {}},
      {QStringLiteral("Comments"),
       QStringLiteral("Comments"),
       QStringLiteral("@s255"),
       1024,
       K::Text,
       {}},
      {QStringLiteral("A user name associated with this site"),
       QStringLiteral("UserName"),
       QStringLiteral("@s40"),
       40,
       K::Text,
       {}},
      {QStringLiteral("A password associated with this site"),
       QStringLiteral("Password"),
       QStringLiteral("@s20"),
       20,
       K::Text,
       {}},
      {QStringLiteral("Custom information field #1"),
       QStringLiteral("Custom1"),
       QStringLiteral("@s60"),
       60,
       K::Text,
       {}},
      {QStringLiteral("Custom information field #2"),
       QStringLiteral("Custom2"),
       QStringLiteral("@s60"),
       60,
       K::Text,
       {}},
      {QStringLiteral("Custom information field #3"),
       QStringLiteral("Custom3"),
       QStringLiteral("@s60"),
       60,
       K::Text,
       {}},
      {QStringLiteral("Original file name this URL was loaded from"),
       QStringLiteral("OriginalFilename"),
       QStringLiteral("@s255"),
       255,
       K::Text,
       {}},
  };
  return fields;
}

const QueryField* findQueryField(const QString& name) {
  QString prefix = QStringLiteral("URL");
  QString bare = name;
  for (const QString& p : {QStringLiteral("URL"), QStringLiteral("CAT")}) {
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
    const int control =
        f.kind == QueryFieldKind::Choice ? 3 : (f.kind == QueryFieldKind::Flag ? 2 : 1);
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
