#pragma once
// Reads a comma-delimited file. A file in the layout of the program's own
// text export ("category","location","description","site info",rating) is
// read line by line as that layout is written: a doubled quote inside a field
// is one quote, and a site info whose quotes hold line breaks runs on over the
// lines that follow. A file whose first line names
// its columns (the exports of read-later services and other bookmark tools)
// is read by that header, RFC 4180 quoting included.
#include <QHash>
#include <QStringList>
#include <deque>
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
  enum class LineRead { Skipped, Complete, SiteInfoOpen };
  void ownLayoutLine(const QString& line, DocumentEvents& events);
  // The fields of a line; SiteInfoOpen: the site info's quote is not closed
  // on the line (`open` gets its start; found.rating is the line's own).
  static LineRead ownLayoutFields(QStringView line, FoundLocation& found, QString& open);
  void continueSiteInfo(const QString& line, DocumentEvents& events);
  // A site info that does not close where a field may end: the record is read
  // from its first line alone, and the lines held are read again on their own.
  void giveUp(DocumentEvents& events);
  void emitFound(const FoundLocation& found, DocumentEvents& events);
  // Reads the lines waiting in replay_, each as the record open or a new one.
  void readHeld(DocumentEvents& events);
  static std::optional<Columns> headerOf(const QString& line);
  void headerRecord(DocumentEvents& events, const QStringList& fields);

  bool firstLine_ = true;
  std::optional<Columns> header_;
  DelimitedFields record_;
  // The record whose site info runs on: its fields so far and the lines held.
  bool recordOpen_ = false;
  FoundLocation open_;
  QString openSiteInfo_;
  QStringList held_;
  std::deque<QString> replay_;  // held lines read again after giveUp
};

// The fields of one comma-delimited line with RFC 4180 quoting.
QStringList splitDelimited(const QString& line);

}  // namespace bv
