/*
 * Chooses the category of each imported location and makes sure a record for it exists, asking the
 * table as seldom as it can. Names are compared by a folded key, and what is found or added is
 * remembered for the run. determineCategory goes through ensureCategory for a guess or an answer,
 * and ensureCategory also uses up a description that describeFolder left waiting.
 */
#include "transfer/ImportRules.h"

#include "data/Text.h"
#include "locations/EnsureCategory.h"

namespace bv {

ImportRules::ImportRules(CategoriesFile& categories, CategoryMethod method,
                         QString selectedCategory, CategoryQuestion* question)
    : categories_(categories),
      method_(method),
      selected_(std::move(selectedCategory)),
      question_(question) {}

QString ImportRules::keyOf(const QString& name) {
  return clip(name).toCaseFolded();
}

bool ImportRules::isKnown(const QString& name) const {
  // A null QString equals an empty one, so without the null test an empty name would count as
  // known before any name was noted.
  if (!lastKnown_.isNull() && name == lastKnown_) return true;
  if (!known_.contains(keyOf(name))) return false;
  lastKnown_ = name;
  return true;
}

void ImportRules::noteKnown(const QString& name) {
  known_.insert(keyOf(name));
  lastKnown_ = name;
}

QString ImportRules::determineCategory(const QString& suggestion, const LocationRecord& location,
                                       int width) {
  // The kept guess also has to be known: when adding it failed, the next location with the same
  // suggestion tries again.
  if (method_ == CategoryMethod::BestGuess && width == guessedWidth_ &&
      suggestion == guessedFrom_ && isKnown(guessed_))
    return guessed_;
  QString c = fieldText(suggestion, width);
  switch (method_) {
    case CategoryMethod::BestGuess:
      if (c.isEmpty()) c = import::kNewCategory;
      ensureCategory(c);
      guessedFrom_ = suggestion;
      guessedWidth_ = width;
      guessed_ = c;
      break;
    // With no question object, no answer or a blank one, the location goes under the new category.
    case CategoryMethod::Ask: {
      const auto answer =
          question_ ? question_->askCategory(location, c, categories_) : std::nullopt;
      c = answer && !isBlank(*answer) ? fieldText(*answer, width) : import::kNewCategory;
      ensureCategory(c);
      break;
    }
    // The dialog's category is taken as it is, cut to the category width whatever `width` says,
    // and is not added here.
    case CategoryMethod::Selected:
      c = fieldText(selected_, import::kCategoryWidth);
      break;
  }
  return c;
}

void ImportRules::ensureCategory(const QString& name) {
  if (!lastKnown_.isNull() && name == lastKnown_) return;
  const QString key = keyOf(name);
  if (known_.contains(key)) {
    lastKnown_ = name;
    return;
  }
  bool added = false;
  const QString description = pendingDescriptions_.value(key);
  // An empty result leaves nothing remembered, so the waiting description stays for a later try.
  if (bv::ensureCategory(categories_, name, description, &added).isEmpty()) return;
  pendingDescriptions_.remove(key);
  known_.insert(key);
  lastKnown_ = name;
  if (added) created_.insert(key);
}

void ImportRules::describeFolder(const QString& folder, const QString& description) {
  const QString name = fieldText(folder, import::kCategoryWidth);
  if (isBlank(name) || isBlank(description)) return;
  const QString key = keyOf(name);
  if (!known_.contains(key)) {
    // The first description given for a folder wins; later ones for the same key are dropped.
    if (!pendingDescriptions_.contains(key)) pendingDescriptions_.insert(key, description);
    return;
  }
  // A category that was there before this import keeps its description, even a blank one.
  if (!created_.contains(key)) return;
  CategoryRecord probe;
  probe.Category = name;
  auto found = categories_.fetch(QStringLiteral("K_Category"), probe);
  if (!found || !isBlank(found->Description)) return;
  found->Description = description;
  categories_.update(*found);
}

}  // namespace bv
