// The capture rule over the desktop's windows and their texts.
#include "locations/BrowserCapture.h"

#include <algorithm>

#include "locations/LocationFormRules.h"

namespace bv {

const QString kCaptureBlindHint = QStringLiteral(
    "To let the wizard see your browser windows, turn on assistive technologies in the "
    "desktop's accessibility settings and restart the browser.");

const QString kOwnFrameTitle = QStringLiteral("Brenvolt 2000");

namespace {

// What another program shows is read as at most 254 characters, its control characters
// (a tab, a line break, a terminal's escape) as blanks: they have no place in a one-line field.
QString shownText(const QString& text) {
  QString t = text.left(kCapturedTextWidth);
  for (QChar& c : t)
    if (c.category() == QChar::Other_Control) c = u' ';
  return t;
}

}  // namespace

bool looksLikeAddress(const QString& text) {
  return text.contains(u"http") || text.contains(u"ftp") || text.contains(u"www");
}

Capture capture(const DesktopSurvey& survey) {
  Capture result;
  result.blind = !survey.accessibilityOn && !survey.sessionFileFound;
  std::vector<CapturedWindow>& list = result.pickList;
  for (const DesktopWindow& window : survey.windows) {
    const QString title = shownText(window.title);
    // A window without a title is not listed, and the program's frame is not read.
    if (title.isEmpty() || title == kOwnFrameTitle) continue;
    for (const WindowText& shown : window.texts) {
      CapturedWindow candidate{shownText(shown.text), title, shown.source};
      if (!looksLikeAddress(candidate.URL)) continue;
      auto at =
          std::lower_bound(list.begin(), list.end(), candidate.URL,
                           [](const CapturedWindow& e, const QString& url) { return e.URL < url; });
      if (at == list.end() || at->URL != candidate.URL)
        list.insert(at, std::move(candidate));
      else if (at->TITLE == at->URL)
        *at = std::move(candidate);
    }
  }
  return result;
}

LocationRecord capturedLocation(const CapturedWindow& entry, const QString& category) {
  LocationRecord r;
  r.Location = entry.URL;
  r.Description = entry.TITLE.left(kDescriptionEntryWidth);
  r.Category = category;
  fillKeywordFromScheme(r, true);
  return r;
}

}  // namespace bv
