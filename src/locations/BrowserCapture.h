#pragma once
// The capture of the new-location wizard: what the desktop's windows show
// that looks like an Internet address becomes the pick list, one entry per
// address in the order of the addresses. Shared by the wizard and
// `brenvolt-cli capture`.
#include <QString>
#include <vector>

#include "data/FileManager.h"
#include "platform/DesktopWindows.h"

namespace bv {

// An entry of the pick list: `WIN:URL`, the captured text, and `WIN:TITLE`, the title of
// the top-level window that shows it; and the reader that found the text.
struct CapturedWindow {
  QString URL;
  QString TITLE;
  QString source;
};

struct Capture {
  std::vector<CapturedWindow> pickList;  // ascending by URL, each URL once
  // Neither the accessibility bus nor a browser's session file could be read: the wizard
  // says how to let it see browser windows.
  bool blind = false;
};

// The one line the wizard shows when it is blind.
extern const QString kCaptureBlindHint;

// The title of the program's own frame, whose window is never looked into.
extern const QString kOwnFrameTitle;

// Each text and title is read as at most this many characters, control characters as blanks.
inline constexpr int kCapturedTextWidth = 254;

// Whether a text looks like an address: it holds "http", "ftp" or "www" (in that case).
bool looksLikeAddress(const QString& text);

// The pick list of a survey: every window with a title but the program's frame; each of its
// texts that looks like an address is a candidate. A candidate whose address is listed
// already replaces the listed entry only when that entry's title is its address.
Capture capture(const DesktopSurvey& survey);
inline Capture capture(DesktopWindows& desktop) {
  return capture(desktop.survey());
}

// The location the wizard files for an entry when nothing more is typed: its address, its
// window's title as description (as much as the description entry takes), the category, and
// the keyword of its scheme.
LocationRecord capturedLocation(const CapturedWindow& entry, const QString& category);

}  // namespace bv
