#pragma once
#include <QString>

namespace bv {

// Text fields are fixed-width in the record layout; in memory they are held
// clipped (no trailing spaces) and never longer than their width in characters.
QString clip(const QString& text);
// Cuts to at most width characters (code points, so a surrogate pair is never split).
QString cutToWidth(const QString& text, int width);
// Clip, then cut: the form in which a text field is stored.
QString fieldText(const QString& text, int width);
bool isBlank(const QString& text);
// Pads or cuts to exactly width characters: the text as the fixed layout holds it.
QString padded(const QString& text, int width);
// Comparison that ignores letter case for every letter (full case folding) and trailing spaces.
int compareCaseBlind(const QString& a, const QString& b);
bool equalsCaseBlind(const QString& a, const QString& b);

}  // namespace bv
