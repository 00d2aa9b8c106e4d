// A record's exported fields as UTF-8, and the byte-level text pieces.
#include "formats/ExportLocation.h"

#include <QString>
#include <cstring>

namespace bv {

ExportLocationCopy::ExportLocationCopy(const LocationRecord& r)
    : location_(r.Location.toUtf8()),
      description_(r.Description.toUtf8()),
      category_(r.Category.toUtf8()),
      siteInfo_(r.SiteInfo.toUtf8()),
      rating_(r.Rating) {}

QByteArrayView clipped(QByteArrayView utf8) {
  qsizetype end = utf8.size();
  while (end > 0 && utf8[end - 1] == ' ') --end;
  return utf8.first(end);
}

bool isAscii(QByteArrayView utf8) {
  // Eight bytes at a time: a text is ASCII when no byte has its top bit set.
  const char* p = utf8.data();
  qsizetype n = utf8.size();
  for (; n >= 8; p += 8, n -= 8) {
    quint64 w;
    std::memcpy(&w, p, 8);
    if (w & 0x8080808080808080ull) return false;
  }
  for (; n > 0; ++p, --n)
    if (static_cast<unsigned char>(*p) & 0x80) return false;
  return true;
}

void appendAll(QByteArray& out, std::initializer_list<QByteArrayView> pieces) {
  qsizetype n = 0;
  for (const QByteArrayView p : pieces) n += p.size();
  const qsizetype at = out.size();
  out.resize(at + n);
  char* d = out.data() + at;
  for (const QByteArrayView p : pieces) {
    if (p.isEmpty()) continue;  // an empty view may have no data at all
    std::memcpy(d, p.data(), static_cast<size_t>(p.size()));
    d += p.size();
  }
}

QByteArrayView validUtf8(QByteArrayView utf8, QByteArray& repaired) {
  if (isAscii(utf8) || utf8.isValidUtf8()) return utf8;
  repaired = QString::fromUtf8(utf8).toUtf8();
  return repaired;
}

}  // namespace bv
