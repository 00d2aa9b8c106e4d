#pragma once
// The messages of the favorites import and of the browsers' bookmarks import.
#include <QStringList>

#include "platform/MessageService.h"

namespace bv::msg {

// "Import from IE": the question before the favorites import.
Message importFavoritesQuestion();
// The same question for a browser's bookmarks ("Firefox", "Chromium", "Google Chrome").
Message importBookmarksQuestion(const QString& browser);
// "Complete": "n bookmark(s) imported." and, when some were passed over, ", m passed over.".
Message bookmarksImported(int added, int passedOver = 0);
QString bookmarksImportedText(int added, int passedOver = 0);
// No favorites folder: `tried` was the last place looked at. With `offerChoice`
// the question whether to choose the folder (Yes, No).
Message noFavoritesFolder(const QString& tried, bool offerChoice);
// No profile of the browser with bookmarks in the folders looked in.
Message noBrowserProfile(const QString& browser, const QStringList& folders);
// A profile named that is none of the browser's.
Message unknownBrowserProfile(const QString& browser, const QString& name,
                              const QStringList& profiles);
// A folder named for the favorites that is none.
Message notAFavoritesFolder(const QString& path);

}  // namespace bv::msg
