// The browser bookmarks import job.
#include "transfer/BrowserImportJob.h"

#include "data/RecordFields.h"
#include "data/Text.h"
#include "transfer/FavoritesImportJob.h"
#include "transfer/FavoritesMessages.h"
#include "transfer/ImportMessages.h"
#include "transfer/LocationIntake.h"

namespace bv {

// Turns the bookmarks of one browser profile into location records. A run reads the whole bookmark
// list first, emits it for display, and only then opens a LocationIntake and feeds it the
// bookmarks one by one. Script and query addresses are counted and left out, and the others are
// mapped to a record on the way in. The intake must begin before anything is added and must finish
// before its count is taken.
bool isPassedOver(const QString& url) {
  const QString u = url.trimmed();
  return u.isEmpty() || u.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive) ||
         u.startsWith(QLatin1String("place:"), Qt::CaseInsensitive);
}

LocationRecord bookmarkLocation(const BrowserBookmark& bookmark, const BrowserProfile& profile) {
  LocationRecord r;
  r.Location = bookmark.url.trimmed();
  r.Description = bookmark.title.isEmpty() ? r.Location : bookmark.title;
  r.Category = folderCategory(profile.browser, bookmark.folders);
  if (!bookmark.tags.isEmpty())
    r.Comments = cutToWidth(QStringLiteral("Tags: ") + bookmark.tags.join(QStringLiteral(", ")),
                            fieldWidth<LocationRecord>("Comments"));
  r.SiteInfo = bookmark.description;
  r.OriginalFilename = profile.file;
  return r;
}

JobResult BrowserImportJob::run(JobProgress& progress, const std::atomic_bool& cancelled) {
  added_ = passedOver_ = 0;
  const BookmarksRead read = readProfileBookmarks(profile_);
  if (!read.ok()) {
    messages().show(msg::documentNotOpened(profile_.file, read.errorText));
    return JobResult::failed(read.errorText);
  }
  FavoritesScan shown;
  shown.folder = profile_.file;
  // The title becomes the last piece of the path: folders Work and Docs with the title Qt show as
  // "Work/Docs/Qt". Entries that will be passed over are listed here too.
  for (const BrowserBookmark& b : read.bookmarks)
    shown.entries.push_back({QStringList(b.folders + QStringList{b.title}).join('/'), b.url});
  emit scanned(shown);
  LocationIntake intake(storage(), messages());
  if (!intake.begin()) return JobResult::failed(intake.lastError());
  {
    const qint64 total = qint64(read.bookmarks.size());
    LoadingProgress loading(progress, total);
    for (qint64 i = 0; i < total && !cancelled && intake.usable(); ++i) {
      const BrowserBookmark& b = read.bookmarks[size_t(i)];
      loading.at(i, b.url);
      if (isPassedOver(b.url))
        ++passedOver_;
      else
        intake.add(bookmarkLocation(b, profile_));
    }
  }
  // A cancelled run comes through here as well, since cancelling only ends the loop. The counts
  // are therefore set before the cancelled result goes back.
  if (!intake.finish()) return JobResult::failed(intake.lastError());
  added_ = intake.added();
  if (cancelled) return JobResult::cancelled();
  return JobResult::done(msg::bookmarksImportedText(added_, passedOver_));
}

}  // namespace bv
