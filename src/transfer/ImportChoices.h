#pragma once
// What an import is asked to do: the document, its kind and how each
// location's category is chosen. The kinds and methods are known by the texts
// of the import dialog's radios and recognised by their first letter.
#include <QString>

#include "data/RecordFields.h"
#include "formats/DocumentEvents.h"

namespace bv {

enum class CategoryMethod { Selected, BestGuess, Ask };

struct ImportChoices {
  QString fileName;  // the document; also every added location's original file name
  DocumentType type = DocumentType::Html;
  CategoryMethod method = CategoryMethod::BestGuess;
  QString selectedCategory;  // for CategoryMethod::Selected
  // A bookmark file's link is filed under its folder path ("Company: Country
  // Specific") instead of its innermost folder's name.
  bool folderPath = false;
};

namespace import {
inline const QString kHtmlDocument = QStringLiteral("HTML Document");
inline const QString kDelimitedFile = QStringLiteral("Comma-delimited file");
inline const QString kTextFile = QStringLiteral("Any ASCII text file");
inline const QString kJsonLinesFile = QStringLiteral("JSON Lines (all fields)");
inline const QString kSelectedCategory = QStringLiteral("Selected Category");
inline const QString kBestGuess = QStringLiteral("Make Best Guess");
inline const QString kAskForEach = QStringLiteral("Ask for Each URL");
// The category a location is filed under when nothing better is known.
inline const QString kNewCategory = QStringLiteral("New");
// The width of a category that an import gives.
inline constexpr int kCategoryWidth = fieldWidth<ImportLocationRecord>("Category");
}  // namespace import

// "H..." an HTML document, "C..." comma-delimited, "J..." JSON Lines, anything else any text.
DocumentType documentTypeOf(const QString& typeText);
// "M..." best guess, "A..." ask, anything else the selected category.
CategoryMethod categoryMethodOf(const QString& methodText);
// The kind a file's name suggests: .htm and .html HTML, .csv comma-delimited, .jsonl JSON
// Lines, else text.
DocumentType documentTypeOfFileName(const QString& fileName);

}  // namespace bv
