#pragma once
// The versions of the outside libraries the programs run with, for --version.
#include <QString>

namespace bv {

// "SQLCipher 3.4.1 (SQLite 3.15.2), Qt 6.4.2, libcurl 7.88.1": the versions of
// the libraries loaded at run time, which may differ from those built against.
QString libraryVersionsText();

}  // namespace bv
