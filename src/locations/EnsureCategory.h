#pragma once
// The rule every way of adding locations shares: a location's category is
// added to the categories when it is missing, so that the Locations table's
// category check accepts the location.
#include <QString>

#include "data/FileManager.h"

namespace bv {

// The category of that name as the categories spell it (letter case aside),
// added with `description` when no category of that name exists; no message
// either way. Empty when the name is blank, or the category is neither there
// nor could be added (a read failure included). `added` tells whether this
// call added it.
QString ensureCategory(CategoriesFile& categories, const QString& name,
                       const QString& description = {}, bool* added = nullptr);

}  // namespace bv
