// Splitting the typed search into terms and making their full-text expressions.
#include "data/SearchWords.h"

#include <algorithm>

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

using Words = std::vector<std::string_view>;

// The words of a UTF-8 text, folded as the index folds them, as views into `buffer`
// (reserved so that it does not move): letters and digits of plain ASCII directly, any
// other text through searchedWords().
void foldedWords(std::string_view text, std::string& buffer, Words& words) {
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  buffer.clear();
  words.clear();
  if (!ascii) {
    QStringList list =
        searchedWords(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    std::vector<std::pair<size_t, size_t>> spans;
    for (const QString& w : list) {
      const QByteArray utf8 = w.toUtf8();
      spans.emplace_back(buffer.size(), static_cast<size_t>(utf8.size()));
      buffer.append(utf8.constData(), static_cast<size_t>(utf8.size()));
    }
    for (const auto& [at, n] : spans) words.emplace_back(buffer.data() + at, n);
    return;
  }
  buffer.reserve(text.size());
  size_t start = 0;
  bool inside = false;
  for (char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const bool capital = c >= 'A' && c <= 'Z';
    if (letter || capital) {
      if (!inside) start = buffer.size();
      inside = true;
      buffer.push_back(capital ? static_cast<char>(c + 32) : c);
    } else if (inside) {
      words.emplace_back(buffer.data() + start, buffer.size() - start);
      inside = false;
    }
  }
  if (inside) words.emplace_back(buffer.data() + start, buffer.size() - start);
}

// Whether `term` stands in `words` from `at` on: its last word as the start of one.
bool standsAt(const Words& words, size_t at, const std::vector<std::string>& term) {
  const size_t last = term.size() - 1;
  for (size_t k = 0; k < last; ++k)
    if (words[at + k] != term[k]) return false;
  return words[at + last].substr(0, term[last].size()) == term[last];
}

// The words of a record's fields, each field split at its first look: a word found in the
// first field leaves the others unread.
struct FieldWords {
  const std::string_view* fields;
  int count;
  std::vector<std::string>& buffers;
  std::vector<Words>& words;
  quint64 split = 0;  // a bit for each field split so far (a record has a few)

  const Words& of(int i) {
    const auto k = static_cast<size_t>(i);
    if (!(split & (quint64(1) << i))) {
      foldedWords(fields[i], buffers[k], words[k]);
      split |= quint64(1) << i;
    }
    return words[k];
  }
};

bool holds(FieldWords& record, const std::vector<std::string>& term) {
  for (int i = 0; i < record.count; ++i) {
    const Words& words = record.of(i);
    for (size_t at = 0; at + term.size() <= words.size(); ++at)
      if (standsAt(words, at, term)) return true;
  }
  return false;
}

std::vector<std::vector<std::string>> inUtf8(const std::vector<QStringList>& terms) {
  std::vector<std::vector<std::string>> out;
  for (const QStringList& t : terms) {
    std::vector<std::string> words;
    for (const QString& w : t) words.push_back(w.toStdString());
    out.push_back(std::move(words));
  }
  return out;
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

void SearchWords::prepareMatching() const {
  wantedUtf8_ = inUtf8(wanted);
  excludedUtf8_ = inUtf8(excluded);
  prepared_ = true;
}

bool SearchWords::matches(const std::string_view* fields, int count) const {
  if (!prepared_) prepareMatching();
  // One buffer and list of words for each field, kept between records of the same search.
  thread_local std::vector<std::string> buffers;
  thread_local std::vector<Words> fieldWords;
  count = std::min(count, 64);
  buffers.resize(static_cast<size_t>(count));
  fieldWords.resize(static_cast<size_t>(count));
  FieldWords record{fields, count, buffers, fieldWords};
  for (const auto& term : wantedUtf8_)
    if (!holds(record, term)) return false;
  for (const auto& term : excludedUtf8_)
    if (holds(record, term)) return false;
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

QString SearchWords::termExpression(const QStringList& term) {
  return phrase(term);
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
