#pragma once
#include <QString>
#include <stdexcept>
#include <vector>

namespace bv {

// A name that the program itself misspelt (a key, a field, a command): a
// programming error, raised at once in every build.
struct UnknownName : std::logic_error {
  UnknownName(const char* kind, const QString& name)
      : std::logic_error(std::string("unknown ") + kind + ": " + name.toStdString()) {}
};

enum class FieldType { Text, Decimal, Byte, Date, Time, Memo };

struct FieldDesc {
  QString name;  // column name, e.g. "Location"
  FieldType type;
  int width;            // characters for texts and memos, digits for decimals
  QString picture;      // display picture, e.g. "@s255"
  QString description;  // e.g. "Location (URL)"
  bool isText() const { return type == FieldType::Text || type == FieldType::Memo; }
};

struct KeyComponent {
  QString field;
  bool descending = false;
};

struct KeyDesc {
  QString name;  // e.g. "K_Location"
  std::vector<KeyComponent> components;
  bool unique = false;
  bool caseBlind = true;
  QString description;  // what the messages show for the key
  // Fields the key's index also holds after its components (in no order of
  // its own): a read of only the components and these, in key order, then
  // needs nothing but the index.
  std::vector<QString> carried = {};
};

// Which file a table lives in; the data file holds two tables.
enum class TableFile { Data, Categories, CatHTML, History, Queries, Named };

struct TableDesc {
  QString label;    // "BRENVOLT"
  QString prefix;   // "URL"
  QString sqlName;  // the table's name inside its file: "Locations"
  TableFile file;
  bool encrypted;
  int version;                    // structure version
  std::vector<FieldDesc> fields;  // fixed part in order, then the memos
  std::vector<KeyDesc> keys;
  QString messageName;  // %File in messages; empty means the file's name

  // By name, with or without the prefix ("URL:K_Location"), in any letter
  // case. fieldIndex() answers -1 for a name the table does not have; field()
  // and key() throw UnknownName.
  int fieldIndex(const QString& name) const;
  const FieldDesc& field(const QString& name) const;
  const KeyDesc& key(const QString& name) const;
  // Whether no two records can be equal in the key's order (it is unique, or
  // holds every field of a unique key): then it needs no tie-break.
  bool isTotalOrder(const KeyDesc& key) const;
  // "URL:Location" style name of a field.
  QString qualified(const QString& fieldName) const {
    return prefix + QLatin1Char(':') + fieldName;
  }
};

// The base name of each table file in the working folder, and the extension
// added to names without one.
QString baseFileName(TableFile file);
inline const char* kTableFileExtension = ".db";
QString withDefaultExtension(const QString& name);

}  // namespace bv
