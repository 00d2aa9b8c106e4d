#pragma once
// The words of a search box: every word must be found in a location (as the
// start of one of its words, without regard to case or accents), words in
// double quotes must be found one after the other, and a word or quoted
// phrase after a minus sign must not be found. The words become a full-text
// expression bound to the statement, each quoted, so nothing typed reaches
// the SQL or the full-text syntax as an operator.
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "data/Filter.h"

namespace bv {

struct SearchWords {
  // Each term is the words of one typed word or quoted phrase, split as the index splits
  // them ("site42.example" is the two words "site42" "example", one after the other), in
  // lower case and without accents, as the index holds them.
  std::vector<QStringList> wanted, excluded;

  static SearchWords parse(const QString& text);
  bool isEmpty() const { return wanted.empty() && excluded.empty(); }
  // Whether a location whose searched fields hold these texts (UTF-8) is found, as the
  // index finds it: without the index, record by record.
  bool matches(const std::string_view* fields, int count) const;

  // The full-text expression of one term ("w1 w2*"), of all wanted terms, and of any
  // excluded one.
  static QString termExpression(const QStringList& term);
  QString wantedExpression() const;
  QString excludedExpression() const;

 private:
  void prepareMatching() const;
  // The terms' words in UTF-8, made at the first match.
  mutable std::vector<std::vector<std::string>> wantedUtf8_, excludedUtf8_;
  mutable bool prepared_ = false;
};

// A text's words as the index splits and folds them ("Café-Crème" is "cafe" "creme").
QStringList searchedWords(const QString& text);

// The locations the typed words find (no condition when there are none); a filter on the
// Locations table that combines with the query's (&&).
Filter searchFilter(const QString& text);

}  // namespace bv
