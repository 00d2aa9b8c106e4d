// Locations filed under a category the categories file lacks (an emptied or
// lost URL_C.db) would be out of reach of every category list and cascade:
// their categories are made again, and the repair is reported once.
#include "data/FileManager.h"

namespace bv {

void LocationsFile::restoreMissingCategories() {
  if (isReadOnly() || categories_.isReadOnly()) return;
  std::vector<CategoryRecord> missing;
  qint64 locations = 0;
  {
    // One pass over the category key of the locations, one look-up per category.
    const ReadOnceCache readOnce(storage_, table_);
    Statement st = statement(
        QStringLiteral(
            "SELECT g.Category, g.n FROM (SELECT Category, count(*) AS n FROM %1 "
            "GROUP BY Category COLLATE BVNOCASE) g WHERE g.Category <> '' AND NOT EXISTS "
            "(SELECT 1 FROM %2 c WHERE c.Category = g.Category COLLATE BVNOCASE)")
            .arg(storage_.qualifiedName(table_), storage_.qualifiedName(CategoryRecord::table())));
    if (!st) return reportReadFailure();
    Statement::Step rc;
    while ((rc = st.step()) == Statement::Row) {
      CategoryRecord c;
      c.Category = st.columnText(0);
      missing.push_back(c);
      locations += st.columnInt(1);
    }
    if (rc != Statement::Done) setError();
    st.release();
    if (rc != Statement::Done) return reportReadFailure();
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
