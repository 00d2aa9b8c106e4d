#pragma once
// The imports the import dialog's "Internet Explorer...", "Firefox..." and
// "Chromium..." start: the question, then the window "Loading URLs..." over
// the job (the favorites found or the profile's bookmarks, each added as it
// comes), and the count at the end. "Exit" stops the import, keeping what was
// added, without the count.
class QWidget;

namespace bv {

class WindowSession;
enum class BrowserKind;

// Whether the import ran (the question was answered Yes).
bool runFavoritesImport(WindowSession& session, QWidget* owner);
// The profile is chosen first when the browser has several.
bool runBrowserImport(WindowSession& session, BrowserKind kind, QWidget* owner);

}  // namespace bv
