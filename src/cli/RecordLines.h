#pragma once
// The lines of a listing written as the records are read: each record's line
// is made from its stored values and goes out through a buffer, so a listing
// of any length takes the same memory.
#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <QTextStream>
#include <string>
#include <vector>

#include "data/TableDesc.h"

namespace bv {

class FieldRow;

class RecordLines {
 public:
  // The fields a line is made of, in the order they are read (FileManager::scanFields): as JSON,
  // every field but the hidden ones, under their names in the order a JSON object of Qt's lists
  // them; as plain text the named columns, separated by tabs.
  RecordLines(QTextStream& out, const TableDesc& table, bool json, const QStringList& columns,
              const QStringList& hidden);
  ~RecordLines() { flush(); }
  const QStringList& fields() const { return fields_; }

  void add(const FieldRow& row);
  void flush();

 private:
  struct Part {
    int column;  // in fields()
    std::string name;
    bool text;
  };
  void addJson(const FieldRow& row);
  void addPlain(const FieldRow& row);

  QTextStream& out_;
  bool json_;
  QStringList fields_;
  std::vector<Part> parts_;
  std::string buffer_;
};

// A text as a JSON string, escaped as Qt's JSON writer escapes it: the quote,
// the backslash and the control characters, nothing else.
void appendJsonString(std::string& out, QByteArrayView utf8);

}  // namespace bv
