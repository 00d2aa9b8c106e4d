#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "data/FileManager.h"
#include "platform/MessageService.h"

namespace bv {

// The rules of the location form that need no window.

// The description entry takes fewer characters than the field holds.
inline constexpr int kDescriptionEntryWidth = 100;

// A location being inserted whose keyword is empty gets the keyword of its
// address's scheme. A typed keyword, or a record being changed, is left alone.
void fillKeywordFromScheme(LocationRecord& record, bool inserting);

// The entries of the form's category drop list: the categories in the order
// they were stored (not sorted), without "_Before All" and "_After All".
std::vector<CategoryRecord> fileableCategories(std::vector<CategoryRecord> categories);
std::vector<CategoryRecord> fileableCategories(CategoriesFile& categories);

// Where a category selection opens for a typed name: the category of that
// name, else the next one in key order (none past the last).
std::optional<CategoryRecord> selectionStart(CategoriesFile& categories, const QString& name);

// Deleting a location offers to delete the Internet shortcut it was imported
// from: only a name that holds ".URL" (in any case) of a file that exists.
bool offersShortcutRemoval(const QString& originalFilename);
Message removeLinkQuestion(const QString& file);

}  // namespace bv
