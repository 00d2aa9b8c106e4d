#pragma once
// What a document reader finds, handed on as it reads, one event at a time:
// a large file never becomes a tree in memory. The readers know nothing of the
// store; whoever listens decides what becomes of each location.
#include <QString>
#include <QStringList>

#include "data/RecordFields.h"

namespace bv {

// The widths of the fields a found location's texts go to: a reader need
// take no more of a long line than they hold.
inline constexpr int kFoundDescriptionWidth = fieldWidth<LocationRecord>("Description");
inline constexpr int kFoundSiteInfoWidth = fieldWidth<LocationRecord>("SiteInfo");
// A category a document suggests is cut to the import's category width.
inline constexpr int kFoundCategoryWidth = fieldWidth<ImportLocationRecord>("Category");

// A location found in a document, with what the document says about it. A
// description or site info taken from the rest of a line is its start, long
// enough for its field.
struct FoundLocation {
  QString location;
  QString description;
  QString siteInfo;
  QString category;  // the document's own suggestion (its folder, its first field); may be empty
  int rating = 0;
  // A bookmark file's folders around the link, outermost first, from the
  // innermost top folder (the file's root heading, a browser's toolbar);
  // empty where the document has none.
  QStringList folders;
  int lastVisit = 0;  // a day number; 0 when the document gives none
  QStringList tags;
};

class DocumentEvents {
 public:
  virtual ~DocumentEvents() = default;
  virtual void location(const FoundLocation& found) = 0;
  // A bookmark file's "<DD>" text under the location found last (its lines
  // joined with line breaks).
  virtual void locationNote(const QString& /*text*/) {}
  // A folder's heading (it ends any note target) and its own "<DD>" text.
  virtual void folderHeading(const QString& /*name*/) {}
  virtual void folderNote(const QString& /*folder*/, const QString& /*text*/) {}
  // A folder's list begins ("<DL>") and ends ("</DL>").
  virtual void folderBegins(const QString& /*name*/) {}
  virtual void folderEnds() {}
};

// The kinds of document the import reads; a JSON Lines file is read by its own reader
// (JsonLinesReader.h), since it holds whole records.
enum class DocumentType { Html, Delimited, Text, JsonLines };

// A reader takes the lines of a document one by one.
class DocumentReader {
 public:
  virtual ~DocumentReader() = default;
  virtual void readLine(const QString& line, DocumentEvents& events) = 0;
  // The end of the document (a record still open is handed on or dropped).
  virtual void finish(DocumentEvents& /*events*/) {}
};

}  // namespace bv
