// The export types and their texts.
#include "formats/ExportTypes.h"

namespace bv {

// Compares against the texts of exportTypeText, so a type added there must join this list too, or
// its text reads back as None. White space around the text is ignored, but the match is otherwise
// exact, upper and lower case included.
ExportType exportTypeOf(const QString& text) {
  const QString t = text.trimmed();
  for (ExportType type : {ExportType::HtmlTable, ExportType::HtmlSimple, ExportType::HtmlFrame,
                          ExportType::Ascii, ExportType::CommaDelimited, ExportType::JsonLines})
    if (t == exportTypeText(type)) return type;
  return ExportType::None;
}

QString exportTypeText(ExportType type) {
  switch (type) {
    case ExportType::HtmlTable:
      return kHtmlTable;
    case ExportType::HtmlSimple:
      return kHtmlSimple;
    case ExportType::HtmlFrame:
      return kHtmlFrame;
    case ExportType::Ascii:
      return kAscii;
    case ExportType::CommaDelimited:
      return kCommaDelimited;
    case ExportType::JsonLines:
      return kJsonLines;
    case ExportType::None:
      break;
  }
  return {};
}

}  // namespace bv
