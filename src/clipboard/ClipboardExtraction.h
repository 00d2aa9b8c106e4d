#pragma once
// Finding the Internet locations in a text copied to the clipboard: links of
// an HTML fragment (filed under the bookmark-folder heading before them) and
// addresses in plain text that begin with a scheme or with "www.".
#include <QString>
#include <vector>

namespace bv {

// The clipboard text looked at: a longer text is cut to its first 2000 characters.
inline constexpr int kClipboardTextWidth = 2000;
QString cutClipboardText(const QString& text);

// The category of a location copied without a heading before it.
QString clipboardCategory();

struct ClippedLocation {
  QString location;
  QString description;  // empty when the text gave none
  QString category;     // the last heading's text, else "Clipboard"
  QString siteInfo;
  bool operator==(const ClippedLocation&) const = default;
};

// Every location in `text`, in the order they appear. `wasCut` tells that the
// text was cut to its width: an address that runs into its end is incomplete
// and is left out.
std::vector<ClippedLocation> findLocations(const QString& text, bool wasCut = false);

}  // namespace bv
