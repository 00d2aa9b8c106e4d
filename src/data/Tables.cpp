// The descriptions of the tables: their fields, keys (and what each key's index
// carries) and files, and the look-ups by name.
#include <QDir>
#include <QFileInfo>

#include "data/RecordFields.h"
#include "data/Text.h"

namespace bv {
namespace {

// A string_view need not end in a zero byte, so the length is passed along.
QString fromView(std::string_view v) {
  return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}
// A table's fields from its record's one list.
template <class R>
std::vector<FieldDesc> fieldsOf() {
  // A field without a picture gets one from its width: a width of 60 gives "@s60". The order of
  // the list becomes the order of the columns, and so the index that fieldIndex() returns.
  std::vector<FieldDesc> out;
  for (const FieldFact<R>& f : RecordFields<R>::list)
    out.push_back({fromView(f.name), f.type, f.width,
                   f.picture.empty() ? QStringLiteral("@s%1").arg(f.width) : fromView(f.picture),
                   fromView(f.description)});
  return out;
}
// The fixed true is the same for each key made here. Carried fields are left empty for carrying()
// to add.
KeyDesc key(const char* name, std::vector<KeyComponent> components, bool unique,
            const char* description) {
  return {QString::fromLatin1(name), std::move(components), unique, true,
          QString::fromUtf8(description)};
}
// The exports read their fields in this key's order: its index carries them.
KeyDesc carrying(KeyDesc k, std::initializer_list<const char*> fields) {
  for (const char* f : fields) k.carried.push_back(QString::fromLatin1(f));
  return k;
}
// The flag is KeyComponent's descending, which TableManager::afterSql() reads to choose between >
// and <.
KeyComponent asc(const char* f) {
  return {QString::fromLatin1(f), false};
}
KeyComponent desc(const char* f) {
  return {QString::fromLatin1(f), true};
}

// Used for both the locations and the import table, so a change here alters the two alike.
// K_Location is the one unique key; the other keys that contain Location are total orders because
// of it, while K_Description and K_Category need rowid to settle ties.
std::vector<KeyDesc> locationKeys() {
  return {
      key("K_Location", {asc("Location")}, true, "Site Location"),
      key("K_Description", {asc("Description")}, false, "Site Description"),
      key("K_Category", {asc("Category"), asc("Description")}, false, "Category"),
      carrying(key("K_CategoryLocation", {asc("Category"), asc("Location")}, false,
                   "Category then Location"),
               {"Description", "SiteInfo", "Rating"}),
      key("K_Rating", {desc("Rating"), asc("Description"), asc("Location")}, false, "Rating"),
      key("K_Keyword", {asc("Keyword"), asc("Description"), asc("Location")}, false, "Keyword")};
}

}  // namespace

// Returns -1 for an unknown name, where field() throws, so callers have to test the result before
// using it as an index.
int TableDesc::fieldIndex(const QString& name) const {
  QString n = name;
  // Takes off the prefix and its colon: with the prefix URL, "url:Location" loses four characters
  // and becomes "Location".
  if (n.startsWith(prefix + QLatin1Char(':'), Qt::CaseInsensitive)) n = n.mid(prefix.size() + 1);
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name.compare(n, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

const FieldDesc& TableDesc::field(const QString& name) const {
  int i = fieldIndex(name);
  if (i < 0) throw UnknownName("field", label + QLatin1Char(' ') + name);
  return fields.at(static_cast<size_t>(i));
}

// The reference leads into keys itself, not to a copy; TableManager::selectSlot() compares its
// address to find the key's index.
const KeyDesc& TableDesc::key(const QString& name) const {
  QString n = name;
  if (n.startsWith(prefix + QLatin1Char(':'), Qt::CaseInsensitive)) n = n.mid(prefix.size() + 1);
  for (const auto& k : keys)
    if (k.name.compare(n, Qt::CaseInsensitive) == 0) return k;
  throw UnknownName("key", label + QLatin1Char(' ') + name);
}

// Tells whether no two records can be equal in k, which lets selectSql() leave out the rowid. That
// holds if k is unique or contains each field of some unique key. K_Rating includes Location, the
// whole of K_Location, so it qualifies; K_Category has just Category and Description, so it does
// not.
bool TableDesc::isTotalOrder(const KeyDesc& k) const {
  if (k.unique) return true;
  for (const KeyDesc& u : keys) {
    // Equal in k must mean equal in u: a case-blind k is held to a case-blind u.
    if (!u.unique || (k.caseBlind && !u.caseBlind)) continue;
    bool holds = true;
    for (const KeyComponent& c : u.components) {
      bool found = false;
      // The order and direction of the components do not matter here, only that the field is
      // present. Names are compared exactly, so both keys must spell a field the same way.
      for (const KeyComponent& d : k.components) found = found || d.field == c.field;
      holds = holds && found;
    }
    if (holds) return true;
  }
  return false;
}

QString baseFileName(TableFile file) {
  switch (file) {
    case TableFile::Data:
      return QStringLiteral("URLDATA");
    case TableFile::Categories:
      return QStringLiteral("URL_C");
    case TableFile::CatHTML:
      return QStringLiteral("URL_H");
    case TableFile::History:
      return QStringLiteral("URL_Y");
    case TableFile::Queries:
      return QStringLiteral("URL_Q");
    case TableFile::Named:
      break;
  }
  // Named has no fixed base name and comes out empty, so a caller must get that file's name
  // elsewhere.
  return {};
}

// Any suffix counts, not just the table extension: "sites.old" stays as it is, while "sites" gets
// kTableFileExtension added.
QString withDefaultExtension(const QString& name) {
  return QFileInfo(name).suffix().isEmpty() ? name + QString::fromLatin1(kTableFileExtension)
                                            : name;
}

// Letter case is ignored, so such a name is recognised however it was typed.
bool isSpecialCategory(const QString& name) {
  return equalsCaseBlind(name, kBeforeAll) || equalsCaseBlind(name, kAfterAll);
}

// Built on the first call and the same object from then on. Its address serves as the table's
// identity: selectSql() rejects a filter whose table() points to another description.
const TableDesc& LocationRecord::table() {
  static const TableDesc d{QStringLiteral("BRENVOLT"),
                           QStringLiteral("URL"),
                           QStringLiteral("Locations"),
                           TableFile::Data,
                           true,
                           7,
                           fieldsOf<LocationRecord>(),
                           locationKeys(),
                           {}};
  return d;
}

const TableDesc& CategoryRecord::table() {
  static const TableDesc d{QStringLiteral("Categories"),
                           QStringLiteral("CAT"),
                           QStringLiteral("Categories"),
                           TableFile::Categories,
                           false,
                           2,
                           fieldsOf<CategoryRecord>(),
                           {key("K_Category", {asc("Category")}, true, "Category")},
                           {}};
  return d;
}

// Uniqueness is over the pair, so a category can have several records as long as their TypeOfHTML
// differs.
const TableDesc& CatHTMLRecord::table() {
  static const TableDesc d{
      QStringLiteral("CatHTML"),
      QStringLiteral("HTM"),
      QStringLiteral("CatHTML"),
      TableFile::CatHTML,
      false,
      2,
      fieldsOf<CatHTMLRecord>(),
      {key("KeyCategoryHTML", {asc("Category"), asc("TypeOfHTML")}, true, "Category - Add HTML")},
      {}};
  return d;
}

// Within a type the newest date and time come first. FieldContents is part of the key, so two
// entries of the same type and moment can stand together if their contents differ. With four
// components, this key is passed over by deferrableUnique().
const TableDesc& HistoryRecord::table() {
  static const TableDesc d{
      QStringLiteral("History"),
      QStringLiteral("HIS"),
      QStringLiteral("History"),
      TableFile::History,
      false,
      0,
      fieldsOf<HistoryRecord>(),
      {key("KeyType", {asc("Type"), desc("Date"), desc("Time"), asc("FieldContents")}, true,
           "HIS:KeyType")},
      {}};
  return d;
}

// Shares TableFile::Data with the locations, so baseFileName() gives both the same name. It is the
// one description here with its last value filled in.
const TableDesc& ConfigurationRecord::table() {
  static const TableDesc d{QStringLiteral("Configuration"),
                           QStringLiteral("CF"),
                           QStringLiteral("Configuration"),
                           TableFile::Data,
                           true,
                           2,
                           fieldsOf<ConfigurationRecord>(),
                           {key("KeyDataType", {asc("DataType")}, true, "Data Type")},
                           QStringLiteral("Configuration [Configuration]")};
  return d;
}

const TableDesc& SavedQueryRecord::table() {
  static const TableDesc d{QStringLiteral("Queries"),
                           QStringLiteral("QRY"),
                           QStringLiteral("Queries"),
                           TableFile::Queries,
                           false,
                           1,
                           fieldsOf<SavedQueryRecord>(),
                           {key("K_Description", {asc("Description")}, true, "Query Description")},
                           {}};
  return d;
}

// Has the keys of the locations but its own prefix and the Named file, for which baseFileName()
// returns nothing.
const TableDesc& ImportLocationRecord::table() {
  static const TableDesc d{QStringLiteral("ImportBRENVOLT"),
                           QStringLiteral("ILoc"),
                           QStringLiteral("ImportBRENVOLT"),
                           TableFile::Named,
                           false,
                           0,
                           fieldsOf<ImportLocationRecord>(),
                           locationKeys(),
                           {}};
  return d;
}

// Each record's members in the order of its fields, from the same list.
template <class R>
const std::vector<Member<R>>& members() {
  // Walks the same list as fieldsOf(), so member i belongs to field i of the description. Building
  // one of them from another list would put values into the wrong columns. The vector is filled
  // once, on the first call for each record type.
  static const std::vector<Member<R>> m = [] {
    std::vector<Member<R>> out;
    for (const FieldFact<R>& f : RecordFields<R>::list) out.push_back(f.member);
    return out;
  }();
  return m;
}
// The body of members() is in this source file, so other sources can link only to the
// instantiations named here. A new record type needs a line of its own.
template const std::vector<Member<LocationRecord>>& members<LocationRecord>();
template const std::vector<Member<CategoryRecord>>& members<CategoryRecord>();
template const std::vector<Member<CatHTMLRecord>>& members<CatHTMLRecord>();
template const std::vector<Member<HistoryRecord>>& members<HistoryRecord>();
template const std::vector<Member<ConfigurationRecord>>& members<ConfigurationRecord>();
template const std::vector<Member<SavedQueryRecord>>& members<SavedQueryRecord>();
template const std::vector<Member<ImportLocationRecord>>& members<ImportLocationRecord>();

}  // namespace bv
