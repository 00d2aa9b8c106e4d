#include "data/FileManager.h"
#include "data/RecordFields.h"

namespace bv {

LocationsFile::LocationsFile(Storage& storage, MessageService& messages)
    : FileManager<LocationRecord>(storage, messages), categories_(storage, messages) {}

int LocationsFile::open() {
  const int r = FileManager<LocationRecord>::open();
  // Once a run: the check reads the category key of every location (a tenth of a second at a
  // million), and a window that opens the table would wait for it each time.
  if (r == kOpened && openCount() == 1 && categories_.open() == kOpened &&
      storage_.firstTime(QStringLiteral("restoreMissingCategories")))
    restoreMissingCategories();
  return r;
}

void LocationsFile::close() {
  FileManager<LocationRecord>::close();
  // The count is read after the base class has closed, so nested opens keep the categories open
  // until the last one ends.
  if (openCount() == 0 && categories_.isOpen()) categories_.close();
}

bool LocationsFile::categoryExists(const QString& category) {
  // Another program may change the categories between two batches: each batch finds afresh.
  const auto stand = std::make_pair(batchNumber_, storage_.categoryRemovals());
  if (inBatch_ && foundAt_ == stand && found_.contains(category)) return true;
  // Checked for every record an import adds, so this is one prepared look-up in the key.
  Statement st = statement(kCategoryCheckSlot, [&] {
    return QStringLiteral("SELECT 1 FROM %1 WHERE Category = ?1 COLLATE BVNOCASE LIMIT 1")
        .arg(storage_.qualifiedName(CategoryRecord::table()));
  });
  if (!st) return false;
  st.bindText(1, fieldText(category, fieldWidth<CategoryRecord>("Category")));
  readFailed_ = false;
  const Statement::Step rc = st.step();
  if (rc == Statement::Failed) setError();
  st.release();
  if (rc == Statement::Failed) reportReadFailure();
  if (rc == Statement::Row && inBatch_) {
    if (foundAt_ != stand) found_.clear();
    foundAt_ = stand;
    found_.insert(category);
  }
  return rc == Statement::Row;
}

bool LocationsFile::checkFields(const LocationRecord& record, bool showMessage) {
  if (categoryExists(record.Category)) return true;
  if (showMessage && !readFailed_)  // a failed look-up was shown as such
    messages_.show(
        msg::fieldContentsError(QStringLiteral("Category"), QStringLiteral("Categories")));
  return false;
}

}  // namespace bv
