// Splitting the typed search into terms and making their full-text expressions.
#include "data/SearchWords.h"

#include "data/Records.h"
#include "data/SearchIndex.h"

namespace bv {
namespace {

// The characters the index keeps in its words; any other separates two words.
bool inWord(QChar c) {
  return c.isLetterOrNumber() || c.isMark();
}

// A word in lower case and without its accents.
QString folded(const QString& word) {
  bool ascii = true;
  for (QChar c : word) ascii = ascii && c.unicode() < 0x80;
  if (ascii) return word.toLower();
  QString out;
  for (QChar c : word.normalized(QString::NormalizationForm_D))
    if (c.category() != QChar::Mark_NonSpacing) out += c;
  return out.toLower();
}

// Whether `term` stands in `words` from `at` on: its last word as the start of one.
bool standsAt(const QStringList& words, qsizetype at, const QStringList& term) {
  const qsizetype last = term.size() - 1;
  for (qsizetype k = 0; k < last; ++k)
    if (words[at + k] != term[k]) return false;
  return words[at + last].startsWith(term[last]);
}

bool holds(const std::vector<QStringList>& fieldWords, const QStringList& term) {
  for (const QStringList& words : fieldWords)
    for (qsizetype at = 0; at + term.size() <= words.size(); ++at)
      if (standsAt(words, at, term)) return true;
  return false;
}

// "w1 w2*": a phrase of the words, the last of them as the start of a word. The words hold
// letters, digits and marks only, so the quotes cannot be closed early.
QString phrase(const QStringList& words) {
  return QLatin1Char('"') + words.join(QLatin1Char(' ')) + QStringLiteral("*\"");
}

QString joined(const std::vector<QStringList>& terms, const QString& between) {
  QStringList parts;
  for (const QStringList& t : terms) parts << phrase(t);
  return parts.join(between);
}

}  // namespace

QStringList searchedWords(const QString& text) {
  QStringList words;
  QString word;
  for (QChar c : text) {
    if (inWord(c)) {
      word += c;
    } else if (!word.isEmpty()) {
      words << folded(word);
      word.clear();
    }
  }
  if (!word.isEmpty()) words << folded(word);
  return words;
}

bool SearchWords::matches(const QString* fields, int count) const {
  std::vector<QStringList> fieldWords;
  fieldWords.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) fieldWords.push_back(searchedWords(fields[i]));
  for (const QStringList& term : wanted)
    if (!holds(fieldWords, term)) return false;
  for (const QStringList& term : excluded)
    if (holds(fieldWords, term)) return false;
  return true;
}

SearchWords SearchWords::parse(const QString& text) {
  SearchWords out;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    while (i < n && text[i].isSpace()) ++i;
    if (i >= n) break;
    bool exclude = false;
    if (text[i] == u'-') {
      exclude = true;
      ++i;
    }
    QString term;
    if (i < n && text[i] == u'"') {
      // A phrase runs to its closing quote, or to the end while it is still being typed.
      const qsizetype close = text.indexOf(u'"', i + 1);
      const qsizetype end = close < 0 ? n : close;
      term = text.mid(i + 1, end - i - 1);
      i = close < 0 ? n : close + 1;
    } else {
      const qsizetype start = i;
      while (i < n && !text[i].isSpace()) ++i;
      term = text.mid(start, i - start);
    }
    const QStringList words = searchedWords(term);
    if (words.isEmpty()) continue;  // a lone minus sign or punctuation finds nothing
    (exclude ? out.excluded : out.wanted).push_back(words);
  }
  return out;
}

QString SearchWords::wantedExpression() const {
  return joined(wanted, QStringLiteral(" "));
}

QString SearchWords::excludedExpression() const {
  return joined(excluded, QStringLiteral(" OR "));
}

Filter searchFilter(const QString& text) {
  const SearchWords words = SearchWords::parse(text);
  const TableDesc& table = LocationRecord::table();
  Filter f;
  if (!words.wanted.empty())
    f = Filter::matchingWords(table, searchIndexName(), searchIndexTable(),
                              words.wantedExpression());
  if (!words.excluded.empty())
    f = f && !Filter::matchingWords(table, searchIndexName(), searchIndexTable(),
                                    words.excludedExpression());
  return f;
}

}  // namespace bv
