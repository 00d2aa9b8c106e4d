#pragma once
// How a window asks the user for a query without knowing the query dialog:
// given the parent and the current expression, it answers the expression
// (at most 1024 characters) and whether the user confirmed it. The frame's
// commands give the browser the real dialog; tests give it a script.
#include <QString>
#include <functional>

class QWidget;

namespace bv {

struct QueryAnswer {
  bool confirmed = false;
  QString expression;
};

using QueryAsker = std::function<QueryAnswer(QWidget* parent, const QString& current)>;

}  // namespace bv
