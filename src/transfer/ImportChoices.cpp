/*
 * Maps dialog texts and file names to the enum values that steer an import. The functions hold no
 * state and report no error: empty or unknown input falls to a default.
 */
#include "transfer/ImportChoices.h"

#include <QFileInfo>

namespace bv {

DocumentType documentTypeOf(const QString& typeText) {
  // Only the first letter counts, after trimming and in any case: " html" gives "H". An empty text
  // matches nothing and ends as Text.
  const QString first = typeText.trimmed().left(1).toUpper();
  if (first == QLatin1String("H")) return DocumentType::Html;
  if (first == QLatin1String("C")) return DocumentType::Delimited;
  if (first == QLatin1String("J")) return DocumentType::JsonLines;
  return DocumentType::Text;
}

CategoryMethod categoryMethodOf(const QString& methodText) {
  const QString first = methodText.trimmed().left(1).toUpper();
  if (first == QLatin1String("M")) return CategoryMethod::BestGuess;
  if (first == QLatin1String("A")) return CategoryMethod::Ask;
  return CategoryMethod::Selected;
}

DocumentType documentTypeOfFileName(const QString& fileName) {
  // Only the part after the last dot counts, so "links.html.csv" is Delimited.
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) return DocumentType::Html;
  if (suffix == QLatin1String("csv")) return DocumentType::Delimited;
  if (suffix == QLatin1String("jsonl")) return DocumentType::JsonLines;
  return DocumentType::Text;
}

}  // namespace bv
