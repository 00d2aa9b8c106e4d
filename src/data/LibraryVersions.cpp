// The run-time versions of SQLCipher, Qt and libcurl.
#include "data/LibraryVersions.h"

#include <curl/curl.h>
#include <sqlite3.h>

#include <QtGlobal>

namespace bv {
namespace {

// SQLCipher names its own version only to a connection: PRAGMA cipher_version
// on a database in memory, which touches no file.
QString sqlcipherVersion() {
  sqlite3* db = nullptr;
  QString version;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      version = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return version.isEmpty() ? QStringLiteral("unknown") : version;
}

}  // namespace

QString libraryVersionsText() {
  const curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW);
  return QStringLiteral("SQLCipher %1 (SQLite %2), Qt %3, libcurl %4")
      .arg(sqlcipherVersion(), QString::fromLatin1(sqlite3_libversion()),
           QString::fromLatin1(qVersion()),
           QString::fromLatin1(curl && curl->version ? curl->version : "unknown"));
}

}  // namespace bv
