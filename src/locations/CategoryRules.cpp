/*
 * Supplies the places an HTML fragment can take and the record a new fragment starts from:
 * category clipped, type preset, other fields left at the record's defaults.
 */
#include "locations/CategoryRules.h"

#include "data/Text.h"

namespace bv {

const QStringList& fragmentTypes() {
  static const QStringList types{html::kReplaceTitle, html::kBeforeCategory,
                                 html::kBeforeCategoryTitle, html::kAfterCategoryTitle,
                                 html::kAfterCategory};
  return types;
}

CatHTMLRecord newFragment(const QString& category) {
  CatHTMLRecord r;
  r.Category = clip(category);
  r.TypeOfHTML = html::kBeforeCategory;
  return r;
}

}  // namespace bv
