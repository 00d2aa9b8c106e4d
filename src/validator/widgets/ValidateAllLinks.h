#pragma once
// `validateAllLinks`: the question, then the validation job in its process
// window ("Processing Records", then "Testing Link n of total").
class QWidget;

namespace bv {

class WindowSession;
class ProgressWindow;

// Asks, starts the run and returns at once with its window (nullptr when
// nothing started). The window is modal to nothing and goes when the run has
// ended, giving its result by ProgressWindow::jobFinished. While a run goes
// on, a second call brings its window forward.
ProgressWindow* validateAllLinks(WindowSession& session, QWidget* parent = nullptr);

}  // namespace bv
