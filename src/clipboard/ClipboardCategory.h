#pragma once
// The category a copied location is filed under, added when missing.
#include <QString>

#include "data/FileManager.h"

namespace bv {

// Adds `category` to the categories when no category of that name (letter
// case aside) exists. Returns the name as the categories spell it, or empty
// when it is neither there nor could be added.
QString ensureClipboardCategory(CategoriesFile& categories, const QString& category);

}  // namespace bv
