#pragma once
// What the export writers take of one location: its five exported fields as
// UTF-8, viewed where the store read them (no record is made for a row), and
// the byte-level pieces the lines are built from.
#include <QByteArray>
#include <QByteArrayView>
#include <initializer_list>

#include "data/Records.h"

namespace bv {

struct ExportLocation {
  QByteArrayView location;
  QByteArrayView description;
  QByteArrayView category;
  QByteArrayView siteInfo;
  int rating = 0;
};

// A record's exported fields held as UTF-8, for callers that have records.
class ExportLocationCopy {
 public:
  explicit ExportLocationCopy(const LocationRecord& r);
  ExportLocation view() const { return {location_, description_, category_, siteInfo_, rating_}; }

 private:
  QByteArray location_, description_, category_, siteInfo_;
  int rating_;
};

// The text without its trailing spaces.
QByteArrayView clipped(QByteArrayView utf8);
inline bool isBlank(QByteArrayView utf8) {
  return clipped(utf8).isEmpty();
}
// Whether every byte is ASCII: then bytes and characters are one to one.
bool isAscii(QByteArrayView utf8);
// Appends the pieces with one growth of `out` (a line is built of many small ones).
void appendAll(QByteArray& out, std::initializer_list<QByteArrayView> pieces);

// The text itself when it is UTF-8; else (a file written elsewhere) a copy
// in `repaired` with replacement characters, as a string read from it would have.
QByteArrayView validUtf8(QByteArrayView utf8, QByteArray& repaired);

}  // namespace bv
