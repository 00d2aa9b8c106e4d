#pragma once
// The import of a browser profile's bookmarks: each becomes a location under
// its folders (by the rule of the favorites folders, from the browser's name),
// described by its title, its tags in Comments ("Tags: a, b") and its
// description in the site info; bookmarklets (javascript:) and Firefox's
// queries (place:) are passed over and counted. The window shows the
// bookmarks as it shows the favorites list.
#include "transfer/BrowserProfiles.h"
#include "transfer/FavoritesJob.h"

namespace bv {

class BrowserImportJob final : public FavoritesJob {
  Q_OBJECT
 public:
  explicit BrowserImportJob(BrowserProfile profile) : profile_(std::move(profile)) {}

  // Done with "n bookmark(s) imported[, m passed over]."; failed when the
  // bookmarks cannot be read (the message names the file) or the batch was not kept.
  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override;
  int added() const { return added_; }
  int passedOver() const { return passedOver_; }

 private:
  BrowserProfile profile_;
  int added_ = 0;
  int passedOver_ = 0;
};

// The location of a bookmark of the profile.
LocationRecord bookmarkLocation(const BrowserBookmark& bookmark, const BrowserProfile& profile);
// Bookmarklets and queries, which are no location to keep.
bool isPassedOver(const QString& url);

}  // namespace bv
