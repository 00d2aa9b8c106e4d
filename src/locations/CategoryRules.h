#pragma once
#include <QStringList>

#include "data/Records.h"

namespace bv {

// The five places a category's HTML fragment can take, in the order the
// fragment form offers them.
const QStringList& fragmentTypes();

// A fragment being added to a category starts as "Before Category".
CatHTMLRecord newFragment(const QString& category);

}  // namespace bv
