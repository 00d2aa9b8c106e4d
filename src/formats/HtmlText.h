#pragma once
// Text taken from HTML: character references (&amp;, &#39;, &#x27;, &eacute;)
// turned into the characters they stand for, once. An ampersand that starts
// no known reference stays as written.
#include <QString>
#include <QStringView>

namespace bv {

QString decodeCharacterReferences(const QString& text);
// The decoding of the start of `text`, stopped once it holds at least `limit`
// characters (UTF-16 units; -1: no limit) or the text ends; `consumed` gets
// how much of the text was read. The work is that of the part read.
QString decodeCharacterReferences(QStringView text, qsizetype limit, qsizetype* consumed);

}  // namespace bv
