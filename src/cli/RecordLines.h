#pragma once
// The lines of a listing written as the records are read: each record's line
// is made from its stored values and goes out through a buffer, so a listing
// of any length takes the same memory.
#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/TableDesc.h"

namespace bv {

class FieldRow;

// The bytes of lines being made: written in place at its end, grown as needed, never shrunk,
// so a line costs no allocation once the first lines have set its size.
class LineBuffer {
 public:
  // Room for `n` more bytes at the end; what is written there counts once passed to used().
  char* room(size_t n) {
    if (used_ + n > bytes_.size()) bytes_.resize(std::max(bytes_.size() * 2, used_ + n));
    return bytes_.data() + used_;
  }
  void used(const char* end) { used_ = static_cast<size_t>(end - bytes_.data()); }
  void append(QByteArrayView b) {
    char* w = room(static_cast<size_t>(b.size()));
    if (!b.isEmpty()) std::memcpy(w, b.data(), static_cast<size_t>(b.size()));
    used(w + b.size());
  }
  void append(char c) { *room(1) = c, ++used_; }
  void truncate(size_t size) { used_ = size; }
  void clear() { used_ = 0; }
  size_t size() const { return used_; }
  const char* data() const { return bytes_.data(); }

 private:
  std::vector<char> bytes_;
  size_t used_ = 0;
};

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
    int column;          // in fields()
    std::string prefix;  // as JSON, what comes before the value: '{' or ',', the quoted name, ':'
    bool text;
  };
  void addJson(const FieldRow& row);
  void addPlain(const FieldRow& row);

  QTextStream& out_;
  bool json_;
  QStringList fields_;
  std::vector<Part> parts_;
  LineBuffer buffer_;
};

// A text as a JSON string, escaped as Qt's JSON writer escapes it: the quote,
// the backslash and the control characters, nothing else. Bytes that are not
// UTF-8 are taken as a decoder takes them, with the replacement character.
void appendJsonString(LineBuffer& out, QByteArrayView utf8);

}  // namespace bv
