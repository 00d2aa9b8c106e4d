#pragma once
#include <QString>
#include <QtGlobal>
#include <variant>
#include <vector>

#include "data/TableDesc.h"

namespace bv {

// One plain record per table; members are named as the fields. `position`
// identifies the stored record (0 for one not read from the table).

struct LocationRecord {  // label BRENVOLT, prefix URL
  QString Location, Description, Category;
  int Rating = 0;
  QString Keyword;
  int LastVisit = 0, LastValidated = 0;
  int Validated = 0;
  QString MovedTo, Comments, UserName, Password, Custom1, Custom2, Custom3, OriginalFilename;
  QString SiteInfo;  // memo
  qint64 position = 0;
  bool operator==(const LocationRecord&) const = default;
  static const TableDesc& table();
};

struct CategoryRecord {  // label Categories, prefix CAT
  QString Category;
  int Flag = 0;
  QString Description;  // memo
  qint64 position = 0;
  bool operator==(const CategoryRecord&) const = default;
  static const TableDesc& table();
};

struct CatHTMLRecord {  // label CatHTML, prefix HTM
  QString Category, TypeOfHTML;
  QString HTMLtoAdd;  // memo
  qint64 position = 0;
  bool operator==(const CatHTMLRecord&) const = default;
  static const TableDesc& table();
};

struct HistoryRecord {  // label History, prefix HIS
  QString Type, FieldContents;
  int Date = 0, Time = 0;
  qint64 position = 0;
  bool operator==(const HistoryRecord&) const = default;
  static const TableDesc& table();
};

struct ConfigurationRecord {  // label Configuration, prefix CF
  QString DataType, DataValue;
  qint64 position = 0;
  bool operator==(const ConfigurationRecord&) const = default;
  static const TableDesc& table();
};

struct SavedQueryRecord {  // label Queries, prefix QRY
  QString Description;     // what the user named it
  QString Expression;      // the query text, compiled afresh at each use
  qint64 position = 0;
  bool operator==(const SavedQueryRecord&) const = default;
  static const TableDesc& table();
};

struct ImportLocationRecord {  // label ImportBRENVOLT, prefix ILoc
  QString Location, Description, Category;
  int Rating = 0;
  QString Keyword;
  QString SiteInfo;  // memo
  qint64 position = 0;
  bool operator==(const ImportLocationRecord&) const = default;
  static const TableDesc& table();
};

// Members of a record in the order of its table's fields.
template <class R>
using Member = std::variant<QString R::*, int R::*>;
template <class R>
const std::vector<Member<R>>& members();

// The names of the fragment types and the special categories.
namespace html {
inline const QString kReplaceTitle = QStringLiteral("Replace Title");
inline const QString kBeforeCategory = QStringLiteral("Before Category");
inline const QString kBeforeCategoryTitle = QStringLiteral("Before Category Title");
inline const QString kAfterCategoryTitle = QStringLiteral("After Category Title");
inline const QString kAfterCategory = QStringLiteral("After Category");
}  // namespace html
inline const QString kBeforeAll = QStringLiteral("_Before All");
inline const QString kAfterAll = QStringLiteral("_After All");
// True for "_Before All" and "_After All" in any letter case.
bool isSpecialCategory(const QString& name);

}  // namespace bv
