#pragma once
// Reads an HTML document (bookmark files included) line by line: headings
// name the folder, "<DL>" and "</DL>" enter and leave it, each link with an
// address holding ":" is a location described by its link text (with the
// day of its LAST_VISIT and its TAGS), and in a bookmark file a "<DD>" text
// is the note of the link or folder just before: it runs on over the lines
// after it until a line that starts an item or a list ("<DT>", "<DL>",
// "</DL>", a heading).
#include <vector>

#include "formats/DocumentEvents.h"

namespace bv {

class HtmlBookmarkReader final : public DocumentReader {
 public:
  void readLine(const QString& line, DocumentEvents& events) override;
  void finish(DocumentEvents& events) override;

  bool isBookmarkFile() const { return bookmarkFile_; }
  const QString& documentCategory() const { return category_; }

 private:
  enum class Last { Nothing, Heading, Link };
  void note(const QString& line, DocumentEvents& events);
  void closeNote(DocumentEvents& events);
  void foldersChanged();
  void makePath();
  // The heading's text from its tag at `at`; `end` gets where reading goes on.
  QString headingText(const QString& line, qsizetype at) const;
  // The link whose "href" is at `at`; false when the line is finished.
  // `linkEnd` is the "</a>" found last on the line (-2: not looked for yet,
  // -1: none in the rest), so that the line is searched for it only once.
  bool link(const QString& line, const QString& lower, qsizetype at, qsizetype* next,
            qsizetype* linkEnd, DocumentEvents& events);

  bool bookmarkFile_ = false;
  QString category_;              // the folder the document is in at this point
  std::vector<QString> folders_;  // the folders entered and not yet left
  // Which of them are a browser's own top folders (the root heading, the
  // toolbar, the other bookmarks): a folder path starts at the innermost.
  std::vector<bool> foldersTop_;
  bool categoryTop_ = false;
  QStringList path_;  // the folder path from the innermost top folder
  bool pathStale_ = false;
  Last last_ = Last::Nothing;
  // A "<DD>" note still open: whom it is for and its lines so far.
  Last noteFor_ = Last::Nothing;
  QString noteFolder_;
  QString noteText_;
};

// A copy with only A to Z lowered, so positions in it are positions in the text.
QString asciiLower(const QString& text);
// Text without its leading spaces and tabs.
QString withoutLeadingBlanks(QStringView text);
// The same, but only as much of it as a field of `width` characters takes
// (at least `width` characters, or the whole text): the rest of a long line is
// neither copied nor looked at.
QString fieldStart(QStringView text, int width);
// fieldStart of the text with its character references decoded.
QString decodedFieldStart(QStringView text, int width);

}  // namespace bv
