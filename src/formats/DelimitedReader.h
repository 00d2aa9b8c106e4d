#pragma once
// Reads a comma-delimited file. A file in the layout of the program's own
// text export ("category","location","description","site info",rating) is
// read line by line as that layout is written. A file whose first line names
// its columns (the exports of read-later services and other bookmark tools)
// is read by that header, RFC 4180 quoting included.
#include <QHash>
#include <QStringList>
#include <optional>

#include "formats/DocumentEvents.h"

namespace bv {

// The fields of a record with RFC 4180 quoting, taken a line at a time (a
// quoted field may hold line breaks).
class DelimitedFields {
 public:
  // True when the record is complete with this line.
  bool take(const QString& line);
  QStringList takeRecord();
  bool isOpen() const { return inQuotes_ || !fields_.isEmpty() || !field_.isEmpty(); }

 private:
  void endField();
  QStringList fields_;
  QString field_;
  bool inQuotes_ = false;
  bool quoted_ = false;
  bool blank_ = true;  // the unquoted field holds only white space so far
};

class DelimitedReader final : public DocumentReader {
 public:
  void readLine(const QString& line, DocumentEvents& events) override;
  void finish(DocumentEvents& events) override;

  bool readsByHeader() const { return header_.has_value(); }

 private:
  struct Columns {
    int location = -1, title = -1, folder = -1, tags = -1;
    std::vector<int> notes;  // excerpt, description, note, selection: the first non-empty counts
  };
  void ownLayoutLine(const QString& line, DocumentEvents& events);
  static std::optional<Columns> headerOf(const QString& line);
  void headerRecord(DocumentEvents& events, const QStringList& fields);

  bool firstLine_ = true;
  std::optional<Columns> header_;
  DelimitedFields record_;
};

// The fields of one comma-delimited line with RFC 4180 quoting.
QStringList splitDelimited(const QString& line);

}  // namespace bv
