#pragma once
// The words of a query: names (a field or a keyword, "URL:" allowed inside),
// quoted texts, whole numbers, dates YYYY-MM-DD, the six comparison signs
// and parentheses. Anything else is refused with its position.
#include <QString>
#include <vector>

namespace bv {

struct QueryToken {
  enum Kind { Name, Text, Number, Date, Sign, Open, Close, End };
  Kind kind = End;
  QString text;       // a name or sign as written; a text without its quotes
  qint64 number = 0;  // a Number's value
  int position = 1;   // the character it begins at, from 1
  QString source;     // the characters as written
  // A name equal to the keyword, in any letter case.
  bool is(const char* keyword) const {
    return kind == Name && text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
  }
};

// The tokens of the text, ending with an End token; throws QueryFault.
std::vector<QueryToken> queryTokens(const QString& text);

}  // namespace bv
