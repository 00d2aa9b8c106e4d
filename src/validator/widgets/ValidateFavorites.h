#pragma once
// `ValidateIELinks`: the question, then the window "Validating URLs" with the
// favorites found, every one of them tested; when all are, the window is
// "Invalid URLs" and lists the ones that failed until it is closed. Nothing
// is written to the database.
class QWidget;

namespace bv {

class WindowSession;
class FavoritesWindow;

// Asks, starts the run and returns at once with its window (nullptr when
// nothing started). While the window is open, a second call brings it forward.
FavoritesWindow* ValidateIELinks(WindowSession& session, QWidget* parent = nullptr);

}  // namespace bv
