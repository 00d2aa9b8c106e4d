#pragma once
#include "data/FileManager.h"

namespace bv {

// Categories is the parent of CatHTML and Locations, linked by the category's
// name: a rename gives the children the new name, a delete deletes them. Each
// is one transaction over the three files.
class CategoryRelations {
 public:
  CategoryRelations(Storage& storage, MessageService& messages);
  int open();
  void close();

  // Writes the changed category; when its name changed, its fragments and
  // locations move to the new name. `asRead` is the record as it was read.
  bool update(CategoryRecord& changed, const CategoryRecord& asRead);
  // Deletes the category with its fragments and locations.
  bool remove(const CategoryRecord& category);

  CategoriesFile& categories() { return categories_; }
  CatHTMLFile& fragments() { return fragments_; }
  LocationsFile& locations() { return locations_; }

 private:
  bool cascade(const QString& sql, const TableDesc& child, const QString& newName,
               const QString& oldName, bool deleting);
  Storage& storage_;
  MessageService& messages_;
  CategoriesFile categories_;
  CatHTMLFile fragments_;
  LocationsFile locations_;
};

}  // namespace bv
