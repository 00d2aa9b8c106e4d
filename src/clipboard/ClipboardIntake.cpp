// The clipboard intake: extraction, category, keyword, duplicate check, try-insert.
#include "clipboard/ClipboardIntake.h"

#include "clipboard/ClipboardExtraction.h"
#include "data/DayDate.h"
#include "data/RecordFields.h"
#include "data/Text.h"
#include "locations/EnsureCategory.h"
#include "locations/SchemeKeyword.h"
#include "platform/Clock.h"

namespace bv {
namespace {

// Files the locations found in a copied text as records. open must succeed before take is called;
// take gives each location its category, keyword and description, and add refuses duplicates
// before inserting. Both files stay open from call to call until the destructor closes them, and
// added_ runs on across calls, so the status lines are numbered throughout.
constexpr int kStatusWidth = 80;

}  // namespace

ClipboardIntake::ClipboardIntake(Storage& storage, MessageService& messages, const Clock& clock)
    : locations_(storage, messages), categories_(storage, messages), clock_(clock) {}

// Each file is tested by itself, because open stops at the first failure and can leave only the
// categories open.
ClipboardIntake::~ClipboardIntake() {
  if (locations_.isOpen()) locations_.close();
  if (categories_.isOpen()) categories_.close();
}

bool ClipboardIntake::open() {
  return categories_.open() == kOpened && locations_.open() == kOpened;
}

QStringList ClipboardIntake::take(const QString& clipboardText) {
  QStringList statusLines;
  // Measured on the uncut text: 2000 characters are whole, 2001 are cut, and then an address
  // running into the end is left out.
  const bool wasCut = clipboardText.size() > kClipboardTextWidth;
  for (const ClippedLocation& f : findLocations(cutClipboardText(clipboardText), wasCut)) {
    const QString category = ensureCategory(categories_, f.category);
    if (category.isEmpty()) continue;
    if (f.location.startsWith(u'#')) continue;  // a place within the page it was copied from
    LocationRecord r;
    r.Location = f.location;
    r.Description = f.description;
    r.Category = category;
    r.SiteInfo = f.siteInfo;
    r.Keyword = schemeKeyword(r.Location);
    if (r.Description.isEmpty()) {
      const QDateTime now = clock_.now();
      r.Description =
          QStringLiteral("Added from clipboard %1 %2 %3")
              .arg(formatDate(dayNumber(now.date()), QStringLiteral("@d3")),
                   formatTime(timeNumber(now.time()), QStringLiteral("@t3")), r.Location);
    }
    if (!add(r)) continue;
    ++added_;
    statusLines << QStringLiteral("Added %1:  %2").arg(added_).arg(r.Location).left(kStatusWidth);
  }
  return statusLines;
}

// The duplicate check, then the try-insert: false when the location was not added.
bool ClipboardIntake::add(LocationRecord& record) {
  LocationRecord probe;
  probe.Location = record.Location;
  const auto next = locations_.locate(QStringLiteral("K_Location"), probe);
  if (locations_.readFailed()) return false;  // shown as the read error
  // The new location is compared as fieldText gives it for the field's width, letter case aside,
  // so an overlong address can still match its stored form.
  if (next && equalsCaseBlind(next->Location,
                              fieldText(record.Location, fieldWidth<LocationRecord>("Location"))))
    return false;
  return locations_.tryInsert(record);
}

}  // namespace bv
