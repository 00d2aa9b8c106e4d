// Splitting a query text into its tokens.
#include "query/QueryLexer.h"

#include "query/QueryError.h"

namespace bv {
namespace {

// Cuts a query text into tokens in one pass from left to right. queryTokens skips white space,
// chooses the kind of token by its first character and moves i past its end, with the small tests
// beside it deciding what may begin or continue a name, number or date. The index i counts from 0,
// the positions given out from 1. A finished list ends with an End token, which the parser relies
// on to know where to stop.
bool isNameStart(QChar c) {
  return c.isLetter() || c == u'_';
}
bool isNamePart(QChar c) {
  return c.isLetterOrNumber() || c == u'_';
}
// Only 0 to 9 count, whereas isNamePart also takes the digits of other scripts.
bool isDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// Whether text holds "dddd-dd-dd" at i (and no further digit follows).
bool isDateAt(const QString& text, qsizetype i) {
  static const char shape[] = "dddd-dd-dd";
  for (int k = 0; k < 10; ++k) {
    if (i + k >= text.size()) return false;
    const QChar c = text[i + k];
    if (shape[k] == 'd' ? !isDigit(c) : c != u'-') return false;
  }
  // A letter or underscore right behind also spoils the date: 2024-01-05x is read as the number
  // 2024, and then the dash is refused.
  return i + 10 >= text.size() || !isNamePart(text[i + 10]);
}

}  // namespace

std::vector<QueryToken> queryTokens(const QString& text) {
  std::vector<QueryToken> tokens;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (true) {
    while (i < n && text[i].isSpace()) ++i;
    QueryToken t;
    // For the End token this is one past the last character, so a text of 5 characters ends at 6.
    t.position = static_cast<int>(i) + 1;
    if (i == n) {
      tokens.push_back(t);
      return tokens;
    }
    const qsizetype start = i;
    const QChar c = text[i];
    if (isNameStart(c)) {
      while (i < n && isNamePart(text[i])) ++i;
      // One prefix such as "URL:" may stand before the field's name.
      if (i + 1 < n && text[i] == u':' && isNameStart(text[i + 1])) {
        ++i;
        while (i < n && isNamePart(text[i])) ++i;
      }
      t.kind = QueryToken::Name;
      t.text = text.mid(start, i - start);
    } else if (c == u'\'' || c == u'"') {
      // A quote inside is written twice.
      ++i;
      while (true) {
        // Tested before each read, as the text may end anywhere inside the quotes. The fault
        // points to the opening quote.
        if (i == n)
          queryFault(t.position,
                     QStringLiteral("The quote at character %1 is not closed.").arg(t.position));
        if (text[i] == c) {
          // 'it''s' gives it's. The other kind of quote is an ordinary character here.
          if (i + 1 < n && text[i + 1] == c) {
            t.text += c;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        t.text += text[i++];
      }
      t.kind = QueryToken::Text;
    } else if (isDigit(c)) {
      if (isDateAt(text, i)) {
        i += 10;
        t.kind = QueryToken::Date;
        // Only the shape was checked; 2024-13-45 becomes a Date token too, and the compiler
        // refuses it.
        t.text = text.mid(start, 10);
      } else {
        while (i < n && isDigit(text[i])) ++i;
        // Refuses 12abc at its third character instead of splitting it into a number and a name.
        if (i < n && isNameStart(text[i]))
          queryFault(static_cast<int>(i) + 1,
                     QStringLiteral("Unexpected character \"%1\" at character %2.")
                         .arg(text[i])
                         .arg(i + 1));
        bool ok = false;
        t.number = text.mid(start, i - start).toLongLong(&ok);
        // The limit of nine digits keeps the value within an int; ok is false when even 64 bits
        // are too few.
        if (!ok || t.number > 999999999)
          queryFault(t.position,
                     QStringLiteral("The number at character %1 is too large.").arg(t.position));
        t.kind = QueryToken::Number;
        t.text = text.mid(start, i - start);
      }
    } else if (c == u'=' || c == u'<' || c == u'>') {
      ++i;
      if (i < n &&
          ((c == u'<' && (text[i] == u'>' || text[i] == u'=')) || (c == u'>' && text[i] == u'=')))
        ++i;
      t.kind = QueryToken::Sign;
      t.text = text.mid(start, i - start);
    } else if (c == u'(' || c == u')') {
      ++i;
      t.kind = c == u'(' ? QueryToken::Open : QueryToken::Close;
      t.text = c;
    } else {
      queryFault(
          t.position,
          QStringLiteral("Unexpected character \"%1\" at character %2.").arg(c).arg(t.position));
    }
    // Taken once i stands behind the token, so a quoted text's source includes its quotes.
    t.source = text.mid(start, i - start);
    tokens.push_back(std::move(t));
  }
}

}  // namespace bv
