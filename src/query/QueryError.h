#pragma once
// What is wrong with a query text: a sentence that names the place (a
// character position counted from 1) and what was found there.
#include <QString>
#include <stdexcept>

namespace bv {

struct QueryError {
  int position = 0;  // the character where the fault is, from 1
  QString message;   // the whole sentence, position included
};

// Thrown inside the lexer, parser and compiler; compileQuery() turns it into a result.
struct QueryFault : std::runtime_error {
  explicit QueryFault(QueryError e) : std::runtime_error("query"), error(std::move(e)) {}
  QueryError error;
};

[[noreturn]] inline void queryFault(int position, const QString& message) {
  throw QueryFault(QueryError{position, message});
}

}  // namespace bv
