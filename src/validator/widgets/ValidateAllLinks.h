#pragma once
// `ValidateAllLinks`: the question, then the validation job in its process
// window ("Processing Records", then "Testing Link n of total").
class QWidget;

namespace bv {

class WindowSession;

void ValidateAllLinks(WindowSession& session, QWidget* parent = nullptr);

}  // namespace bv
