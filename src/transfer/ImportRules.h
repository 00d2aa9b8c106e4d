#pragma once
// The two rules every importer applies to a location before it is added:
// determineCategory chooses its category by the import's method, and
// ensureCategory adds a category that does not exist yet, so that the
// Locations table's category check accepts the location.
#include <QHash>
#include <QSet>

#include "data/FileManager.h"
#include "transfer/CategoryQuestion.h"
#include "transfer/ImportChoices.h"

namespace bv {

class ImportRules {
 public:
  ImportRules(CategoriesFile& categories, CategoryMethod method, QString selectedCategory,
              CategoryQuestion* question = nullptr);

  // The category (at most 30 characters) for `location` by the method, given
  // the document's own suggestion: best guess takes the suggestion ("New"
  // when it is empty), ask takes the user's choice ("New" without one), both
  // adding the category when missing; selected takes the dialog's category.
  // A folder path is given its own width (`width`), as wide as the
  // favorites import makes it.
  QString determineCategory(const QString& suggestion, const LocationRecord& location,
                            int width = import::kCategoryWidth);
  // Adds the category when none of that name exists (once per import); no
  // message either way.
  void ensureCategory(const QString& name);

  // Whether the category is known to exist (added or found by this import).
  bool isKnown(const QString& name) const;
  void noteKnown(const QString& name);
  // A folder's description: given to its category when this import adds it,
  // or when this import added it and it has none yet.
  void describeFolder(const QString& folder, const QString& description);

 private:
  static QString keyOf(const QString& name);
  CategoriesFile& categories_;
  CategoryMethod method_;
  QString selected_;
  CategoryQuestion* question_;
  QSet<QString> known_;    // categories that exist, by their folded name
  QSet<QString> created_;  // those this import added
  QHash<QString, QString> pendingDescriptions_;
  // Locations come folder by folder, so most share the category of the one before: the last
  // name found known, and the last guess with the suggestion and width it came from, are kept
  // to answer those without folding the name again.
  mutable QString lastKnown_;
  QString guessedFrom_, guessed_;
  int guessedWidth_ = -1;
};

}  // namespace bv
