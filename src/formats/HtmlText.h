#pragma once
// Text taken from HTML: character references (&amp;, &#39;, &#x27;, &eacute;)
// turned into the characters they stand for, once. An ampersand that starts
// no known reference stays as written.
#include <QString>

namespace bv {

QString decodeCharacterReferences(const QString& text);

}  // namespace bv
