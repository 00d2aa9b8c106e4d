#pragma once
#include <QString>

namespace bv {

// The keyword a new location gets from its address: the scheme before "://"
// (at most 10 characters), else "mailto:" for a mail address, else "?".
// The searches are case-sensitive.
QString schemeKeyword(const QString& location);

}  // namespace bv
