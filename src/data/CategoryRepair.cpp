// Locations filed under a category the categories file lacks (an emptied or
// lost URL_C.db) would be out of reach of every category list and cascade:
// their categories are made again, and the repair is reported once.
#include "data/FileManager.h"

namespace bv {

void LocationsFile::restoreMissingCategories() {
  if (isReadOnly() || categories_.isReadOnly()) return;
  std::vector<CategoryRecord> missing;
  qint64 locations = 0;
  // Each statement reads one file. A statement over both would hold the read lock of the one
  // while it waits for the other, and so keep another program's commit waiting the whole
  // busy time (that program holds the second and waits for the first).
  std::vector<std::pair<QString, qint64>> used;  // the locations' categories, with their counts
  {
    // One pass over the category key of the locations.
    const ReadOnceCache readOnce(storage_, table_);
    Statement st = statement(QStringLiteral("SELECT Category, count(*) FROM %1 WHERE Category <> "
                                            "'' GROUP BY Category COLLATE BVNOCASE")
                                 .arg(storage_.qualifiedName(table_)));
    if (!st) return reportReadFailure();
    Statement::Step rc;
    while ((rc = st.step()) == Statement::Row) used.emplace_back(st.columnText(0), st.columnInt(1));
    if (rc != Statement::Done) setError();
    st.release();
    if (rc != Statement::Done) return reportReadFailure();
  }
  // One look-up per category in the categories file.
  const QString lookUp =
      QStringLiteral("SELECT 1 FROM %1 WHERE Category = ?1 COLLATE BVNOCASE LIMIT 1")
          .arg(storage_.qualifiedName(CategoryRecord::table()));
  for (const auto& [category, count] : used) {
    Statement st = statement(lookUp);
    if (!st) return reportReadFailure();
    st.bindText(1, category);
    const Statement::Step rc = st.step();
    if (rc == Statement::Failed) setError();
    st.release();
    if (rc == Statement::Failed) return reportReadFailure();
    if (rc == Statement::Done) {
      CategoryRecord c;
      c.Category = category;
      missing.push_back(c);
      locations += count;
    }
  }
  if (missing.empty()) return;

  // Made as a new category is made from a location: the name alone.
  if (!categories_.beginBatch()) return;
  int made = 0;
  for (auto& c : missing) made += categories_.tryInsert(c) ? 1 : 0;
  // Another program may have made them meanwhile.
  if (!categories_.flushBatch() || made == 0) return;
  messages_.show(msg::categoriesRestored(locations, made, categories_.fileName()));
}

}  // namespace bv
