// The collation of keys compared without regard to case.
#include <sqlite3.h>

#include <QString>
#include <cstdint>
#include <cstring>

#include "data/Storage.h"
#include "data/StoreParts.h"

namespace bv::store {
namespace {

// Keys compare text without regard to case for every letter, and ignore
// trailing spaces. ASCII is compared byte-wise; anything else through Qt's
// full case folding. Both agree on ASCII, so the order is one total order.
int caseBlindCompare(void*, int lenA, const void* a, int lenB, const void* b) {
  auto* pa = static_cast<const unsigned char*>(a);
  auto* pb = static_cast<const unsigned char*>(b);
  while (lenA > 0 && pa[lenA - 1] == ' ') --lenA;
  while (lenB > 0 && pb[lenB - 1] == ' ') --lenB;
  const int n = lenA < lenB ? lenA : lenB;
  int i = 0;
  for (;;) {
    // Equal bytes are equal in any letter case: skip them without folding, eight at a time
    // while they last (keys often share a long beginning, such as a category's name).
    while (i + 8 <= n) {
      std::uint64_t wa, wb;
      std::memcpy(&wa, pa + i, 8);
      std::memcpy(&wb, pb + i, 8);
      if (wa != wb) break;
      i += 8;
    }
    while (i < n && pa[i] == pb[i]) ++i;
    if (i == n) return lenA == lenB ? 0 : (lenA < lenB ? -1 : 1);
    unsigned char ca = pa[i], cb = pb[i];
    if ((ca | cb) & 0x80) {
      while (i > 0 && (pa[i] & 0xC0) == 0x80) --i;  // back to the start of the character
      QString sa = QString::fromUtf8(reinterpret_cast<const char*>(pa + i), lenA - i);
      QString sb = QString::fromUtf8(reinterpret_cast<const char*>(pb + i), lenB - i);
      return QString::compare(sa, sb, Qt::CaseInsensitive);
    }
    if (ca >= 'A' && ca <= 'Z') ca += 32;
    if (cb >= 'A' && cb <= 'Z') cb += 32;
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
  }
}

}  // namespace

void addCaseBlindCollation(sqlite3* db) {
  sqlite3_create_collation(db, kCaseBlindCollation, SQLITE_UTF8, nullptr, caseBlindCompare);
}

}  // namespace bv::store
