#include "data/FileManager.h"

namespace bv {

LocationsFile::LocationsFile(Storage& storage, MessageService& messages)
    : FileManager<LocationRecord>(storage, messages), categories_(storage, messages) {}

int LocationsFile::open() {
  const int r = FileManager<LocationRecord>::open();
  if (r == kOpened && openCount() == 1 && categories_.open() == kOpened) restoreMissingCategories();
  return r;
}

void LocationsFile::close() {
  FileManager<LocationRecord>::close();
  if (openCount() == 0 && categories_.isOpen()) categories_.close();
}

bool LocationsFile::categoryExists(const QString& category) {
  // Checked for every record an import adds, so this is one prepared look-up in the key.
  sqlite3_stmt* st = statement(kCategoryCheckSlot, [&] {
    return QStringLiteral("SELECT 1 FROM %1 WHERE Category = ?1 COLLATE BVNOCASE LIMIT 1")
        .arg(storage_.qualifiedName(CategoryRecord::table()));
  });
  if (!st) return false;
  const QByteArray name = fieldText(category, 50).toUtf8();
  sqlite3_bind_text(st, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
  readFailed_ = false;
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) setError();
  sqlite3_reset(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportReadFailure();
  return rc == SQLITE_ROW;
}

bool LocationsFile::checkFields(const LocationRecord& record, bool showMessage) {
  if (categoryExists(record.Category)) return true;
  if (showMessage && !readFailed_)  // a failed look-up was shown as such
    messages_.show(
        msg::fieldContentsError(QStringLiteral("Category"), QStringLiteral("Categories")));
  return false;
}

}  // namespace bv
