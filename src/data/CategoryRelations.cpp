#include "data/CategoryRelations.h"

#include "data/HeldFile.h"

namespace bv {

CategoryRelations::CategoryRelations(Storage& storage, MessageService& messages)
    : storage_(storage),
      messages_(messages),
      categories_(storage, messages),
      fragments_(storage, messages),
      locations_(storage, messages) {}

// The first failure ends the sequence and its code is returned.
int CategoryRelations::open() {
  int r = categories_.open();
  if (r == kOpened) r = fragments_.open();
  if (r == kOpened) r = locations_.open();
  return r;
}

void CategoryRelations::close() {
  locations_.close();
  fragments_.close();
  categories_.close();
}

bool CategoryRelations::cascade(const QString& sql, const TableDesc& child, const QString& newName,
                                const QString& oldName, bool deleting) {
  Statement st = storage_.prepare(sql);
  Statement::Step rc = Statement::Failed;
  if (st) {
    int p = 1;
    if (!deleting) st.bindText(p++, newName);
    st.bindText(p, oldName);
    rc = st.step();
  }
  const QString err = storage_.lastErrorText();
  st.release();
  if (rc == Statement::Done) return true;
  storage_.rollback();
  const QString file = heldFileName(storage_, storage_.displayName(child));
  messages_.show(deleting ? msg::recordNotDeleted(err, file) : msg::recordNotUpdated(err, file));
  return false;
}

bool CategoryRelations::update(CategoryRecord& changed, const CategoryRecord& asRead) {
  CategoriesFile::normalise(changed);
  const QString oldName = clip(asRead.Category);
  // The comparison is exact: "news" changed to "News" counts as a rename and reaches the children,
  // while an unchanged name needs only the category's own update.
  if (changed.Category == oldName) return categories_.update(changed, &asRead);
  QString err;
  if (!storage_.begin(&err)) {
    messages_.show(msg::recordNotUpdated(err, heldFileName(storage_, categories_.fileName())));
    return false;
  }
  storage_.announceReset();  // the cascade may move any number of locations
  // The parent first, so a name that another category already holds is
  // refused as a duplicate before any child moves.
  if (!categories_.update(changed, &asRead)) {
    storage_.rollback();
    return false;
  }
  // Children match whatever their letter case, so a location filed under "NEWS" follows a rename
  // of "News".
  const QString collate = QStringLiteral(" COLLATE BVNOCASE");
  for (const TableDesc* child : {&CatHTMLRecord::table(), &LocationRecord::table()}) {
    const QString sql = QStringLiteral("UPDATE %1 SET Category = ?1 WHERE Category = ?2%2")
                            .arg(storage_.qualifiedName(*child), collate);
    if (!cascade(sql, *child, changed.Category, oldName, false)) return false;
  }
  if (!storage_.commit(&err)) {
    messages_.show(msg::recordNotUpdated(err, heldFileName(storage_, categories_.fileName())));
    return false;
  }
  return true;
}

bool CategoryRelations::remove(const CategoryRecord& category) {
  QString err;
  if (!storage_.begin(&err)) {
    messages_.show(msg::recordNotDeleted(err, heldFileName(storage_, categories_.fileName())));
    return false;
  }
  storage_.announceReset();  // the cascade may delete any number of locations
  const QString name = clip(category.Category);
  for (const TableDesc* child : {&CatHTMLRecord::table(), &LocationRecord::table()}) {
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE Category = ?1 COLLATE BVNOCASE")
                            .arg(storage_.qualifiedName(*child));
    if (!cascade(sql, *child, {}, name, true)) return false;
  }
  // The category goes last; if it cannot be deleted, the rollback brings its children back.
  if (!categories_.remove(category)) {
    storage_.rollback();
    return false;
  }
  if (!storage_.commit(&err)) {
    messages_.show(msg::recordNotDeleted(err, heldFileName(storage_, categories_.fileName())));
    return false;
  }
  return true;
}

}  // namespace bv
