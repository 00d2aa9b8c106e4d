#pragma once
// The tree of a query: conditions joined by AND, OR and NOT, read with the
// usual precedence (NOT before AND before OR). A condition compares a field
// (or UPPER(field)) with a literal or another field, or asks whether a text
// field CONTAINS or BEGINS WITH a text.
#include <memory>

#include "data/Filter.h"
#include "query/QueryFields.h"
#include "query/QueryLexer.h"

namespace bv {

struct QueryOperand {
  const QueryField* field = nullptr;  // null for a literal
  bool upper = false;                 // UPPER(field)
  QueryToken literal;                 // a Text, Number, Date, or a Name naming a choice
  int position = 1;
};

struct QueryNode {
  enum Kind { And, Or, Not, Compare, Contains, BeginsWith };
  Kind kind = Compare;
  std::unique_ptr<QueryNode> left, right;  // And, Or: both; Not: left
  QueryOperand lhs, rhs;                   // Compare, Contains, BeginsWith
  Comparison op = Comparison::Equal;
  int position = 1;  // of the operator
  QString opText;    // as written
};

// The tree of a query text; throws QueryFault with the position of the fault.
// A blank text gives null: no condition.
std::unique_ptr<QueryNode> parseQuery(const QString& text);

}  // namespace bv
