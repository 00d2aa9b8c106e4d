#pragma once
// The export types by their texts, as the export dialog and BRENVOLT.INI name them.
#include <QString>

namespace bv {

enum class ExportType { None, HtmlTable, HtmlSimple, HtmlFrame, Ascii, CommaDelimited, JsonLines };

inline const QString kHtmlTable = QStringLiteral("HTML - Table");
inline const QString kHtmlSimple = QStringLiteral("HTML - Simple");
inline const QString kHtmlFrame = QStringLiteral("HTML - Frame");
inline const QString kAscii = QStringLiteral("ASCII");
inline const QString kCommaDelimited = QStringLiteral("Comma-Delimited");
// Every field of every location, with the categories and their fragments (JsonLines.h).
inline const QString kJsonLines = QStringLiteral("JSON Lines (all fields)");

// The type a text names (trailing spaces ignored); None for any other text.
ExportType exportTypeOf(const QString& text);
QString exportTypeText(ExportType type);
inline bool isHtml(ExportType t) {
  return t == ExportType::HtmlTable || t == ExportType::HtmlSimple || t == ExportType::HtmlFrame;
}

}  // namespace bv
