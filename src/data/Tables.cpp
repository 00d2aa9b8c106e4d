// The descriptions of the tables: their fields, keys (and what each key's index
// carries) and files, and the look-ups by name.
#include <QDir>
#include <QFileInfo>

#include "data/Records.h"
#include "data/Text.h"

namespace bv {
namespace {

FieldDesc text(const char* name, int width, const char* description,
               const char* picture = nullptr) {
  return {QString::fromLatin1(name), FieldType::Text, width,
          picture ? QString::fromLatin1(picture) : QStringLiteral("@s%1").arg(width),
          QString::fromUtf8(description)};
}
FieldDesc memo(const char* name, const char* description) {
  return {QString::fromLatin1(name), FieldType::Memo, 1000, QStringLiteral("@s255"),
          QString::fromUtf8(description)};
}
FieldDesc typed(const char* name, FieldType type, int width, const char* picture,
                const char* description) {
  return {QString::fromLatin1(name), type, width, QString::fromLatin1(picture),
          QString::fromUtf8(description)};
}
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
KeyComponent asc(const char* f) {
  return {QString::fromLatin1(f), false};
}
KeyComponent desc(const char* f) {
  return {QString::fromLatin1(f), true};
}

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

int TableDesc::fieldIndex(const QString& name) const {
  QString n = name;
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

const KeyDesc& TableDesc::key(const QString& name) const {
  QString n = name;
  if (n.startsWith(prefix + QLatin1Char(':'), Qt::CaseInsensitive)) n = n.mid(prefix.size() + 1);
  for (const auto& k : keys)
    if (k.name.compare(n, Qt::CaseInsensitive) == 0) return k;
  throw UnknownName("key", label + QLatin1Char(' ') + name);
}

bool TableDesc::isTotalOrder(const KeyDesc& k) const {
  if (k.unique) return true;
  for (const KeyDesc& u : keys) {
    // Equal in k must mean equal in u: a case-blind k is held to a case-blind u.
    if (!u.unique || (k.caseBlind && !u.caseBlind)) continue;
    bool holds = true;
    for (const KeyComponent& c : u.components) {
      bool found = false;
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
    case TableFile::Named:
      break;
  }
  return {};
}

QString withDefaultExtension(const QString& name) {
  return QFileInfo(name).suffix().isEmpty() ? name + QString::fromLatin1(kTableFileExtension)
                                            : name;
}

bool isSpecialCategory(const QString& name) {
  return equalsCaseBlind(name, kBeforeAll) || equalsCaseBlind(name, kAfterAll);
}

const TableDesc& LocationRecord::table() {
  static const TableDesc d{
      QStringLiteral("BRENVOLT"),
      QStringLiteral("URL"),
      QStringLiteral("Locations"),
      TableFile::Data,
      true,
      7,
      {text("Location", 255, "Location (URL)"), text("Description", 255, "Description of site"),
       text("Category", 50, "Category"), typed("Rating", FieldType::Decimal, 2, "@N2", "Rating"),
       text("Keyword", 10, "Keyword (or alternate category)"),
       typed("LastVisit", FieldType::Date, 4, "@d17", "Date of last visit"),
       typed("LastValidated", FieldType::Date, 4, "@d17", "Date of last validation"),
       typed("Validated", FieldType::Byte, 1, "@n3", "Validated 0=Unknown, 1=Pass, 2=Fail"),
       text("MovedTo", 255, "URL this entry has moved to"),
       text("Comments", 1024, "Comments", "@s255"),
       text("UserName", 40, "A user name associated with this site"),
       text("Password", 20, "A password associated with this site"),
       text("Custom1", 60, "Custom information field #1"),
       text("Custom2", 60, "Custom information field #2"),
       text("Custom3", 60, "Custom information field #3"),
       text("OriginalFilename", 255, "Original file name this URL was loaded from"),
       memo("SiteInfo", "Information about site")},
      locationKeys(),
      {}};
  return d;
}

const TableDesc& CategoryRecord::table() {
  static const TableDesc d{
      QStringLiteral("Categories"),
      QStringLiteral("CAT"),
      QStringLiteral("Categories"),
      TableFile::Categories,
      false,
      2,
      {text("Category", 50, "Category"), typed("Flag", FieldType::Byte, 1, "@n3", "Flag"),
       memo("Description", "Description")},
      {key("K_Category", {asc("Category")}, true, "Category")},
      {}};
  return d;
}

const TableDesc& CatHTMLRecord::table() {
  static const TableDesc d{
      QStringLiteral("CatHTML"),
      QStringLiteral("HTM"),
      QStringLiteral("CatHTML"),
      TableFile::CatHTML,
      false,
      2,
      {text("Category", 50, "Category"), text("TypeOfHTML", 30, "Type Of HTML"),
       memo("HTMLtoAdd", "HTML to add")},
      {key("KeyCategoryHTML", {asc("Category"), asc("TypeOfHTML")}, true, "Category - Add HTML")},
      {}};
  return d;
}

const TableDesc& HistoryRecord::table() {
  static const TableDesc d{
      QStringLiteral("History"),
      QStringLiteral("HIS"),
      QStringLiteral("History"),
      TableFile::History,
      false,
      0,
      {text("Type", 10, "Type"), text("FieldContents", 255, "File name"),
       typed("Date", FieldType::Date, 4, "@d17", "Date"),
       typed("Time", FieldType::Time, 4, "@t3", "Time")},
      {key("KeyType", {asc("Type"), desc("Date"), desc("Time"), asc("FieldContents")}, true,
           "HIS:KeyType")},
      {}};
  return d;
}

const TableDesc& ConfigurationRecord::table() {
  static const TableDesc d{
      QStringLiteral("Configuration"),
      QStringLiteral("CF"),
      QStringLiteral("Configuration"),
      TableFile::Data,
      true,
      2,
      {text("DataType", 40, "Data Type"), text("DataValue", 255, "Data Value")},
      {key("KeyDataType", {asc("DataType")}, true, "Data Type")},
      QStringLiteral("Configuration [Configuration]")};
  return d;
}

const TableDesc& ImportLocationRecord::table() {
  static const TableDesc d{
      QStringLiteral("ImportBRENVOLT"),
      QStringLiteral("ILoc"),
      QStringLiteral("ImportBRENVOLT"),
      TableFile::Named,
      false,
      0,
      {text("Location", 255, "Location (URL)"), text("Description", 100, "Description of site"),
       text("Category", 30, "Category"), typed("Rating", FieldType::Decimal, 2, "@N2", "Rating"),
       text("Keyword", 10, "Keyword (or alternate category)"),
       memo("SiteInfo", "Information about site")},
      locationKeys(),
      {}};
  return d;
}

template <>
const std::vector<Member<LocationRecord>>& members<LocationRecord>() {
  using R = LocationRecord;
  static const std::vector<Member<R>> m{
      &R::Location,         &R::Description,   &R::Category,  &R::Rating,  &R::Keyword,
      &R::LastVisit,        &R::LastValidated, &R::Validated, &R::MovedTo, &R::Comments,
      &R::UserName,         &R::Password,      &R::Custom1,   &R::Custom2, &R::Custom3,
      &R::OriginalFilename, &R::SiteInfo};
  return m;
}
template <>
const std::vector<Member<CategoryRecord>>& members<CategoryRecord>() {
  using R = CategoryRecord;
  static const std::vector<Member<R>> m{&R::Category, &R::Flag, &R::Description};
  return m;
}
template <>
const std::vector<Member<CatHTMLRecord>>& members<CatHTMLRecord>() {
  using R = CatHTMLRecord;
  static const std::vector<Member<R>> m{&R::Category, &R::TypeOfHTML, &R::HTMLtoAdd};
  return m;
}
template <>
const std::vector<Member<HistoryRecord>>& members<HistoryRecord>() {
  using R = HistoryRecord;
  static const std::vector<Member<R>> m{&R::Type, &R::FieldContents, &R::Date, &R::Time};
  return m;
}
template <>
const std::vector<Member<ConfigurationRecord>>& members<ConfigurationRecord>() {
  using R = ConfigurationRecord;
  static const std::vector<Member<R>> m{&R::DataType, &R::DataValue};
  return m;
}
template <>
const std::vector<Member<ImportLocationRecord>>& members<ImportLocationRecord>() {
  using R = ImportLocationRecord;
  static const std::vector<Member<R>> m{&R::Location, &R::Description, &R::Category,
                                        &R::Rating,   &R::Keyword,     &R::SiteInfo};
  return m;
}

}  // namespace bv
