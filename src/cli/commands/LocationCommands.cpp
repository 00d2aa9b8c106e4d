// brenvolt-cli add and delete: one location, through the category rule.
#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/FileManager.h"
#include "data/Text.h"
#include "locations/SchemeKeyword.h"

namespace bv {

// Adds or deletes the one location named by the command's first word, which must be present.
// Adding fills a record from the options, tests the blank name and the rating before a file is
// opened, then settles the category's spelling and inserts. Deleting fetches the record by its key
// and removes what was found.
int addLocation(CliSession& s) {
  LocationRecord r;
  r.Location = s.words()[0];
  if (isBlank(r.Location)) return s.refuse(QStringLiteral("Location must be entered."));
  r.Category = s.option(QStringLiteral("category"));
  r.Description = s.option(QStringLiteral("description"));
  r.Keyword = s.option(QStringLiteral("keyword"));
  r.Comments = s.option(QStringLiteral("comments"));
  r.SiteInfo = s.option(QStringLiteral("site-info"));
  r.UserName = s.option(QStringLiteral("user-name"));
  r.Password = s.option(QStringLiteral("password"));
  r.Custom1 = s.option(QStringLiteral("custom1"));
  r.Custom2 = s.option(QStringLiteral("custom2"));
  r.Custom3 = s.option(QStringLiteral("custom3"));
  if (s.hasOption(QStringLiteral("rating"))) {
    bool ok = false;
    r.Rating = s.option(QStringLiteral("rating")).toInt(&ok);
    // Text such as "high" or "7.5" makes toInt return 0, which is in range, so ok has to be tested
    // as well. Both 0 and 10 are accepted.
    if (!ok || r.Rating < 0 || r.Rating > 10)
      return s.refuse(QStringLiteral("Rating must be a number from 0 to 10."));
  }
  if (isBlank(r.Keyword)) r.Keyword = schemeKeyword(r.Location);
  LocationsFile f(s.storage(), s.messages());
  if (f.open() != kOpened) return 1;
  // Filed under the category as it is spelt in the category list.
  CategoriesFile categories(s.storage(), s.messages());
  if (categories.open() != kOpened) return 1;
  CategoryRecord probe;
  probe.Category = r.Category;
  auto found = categories.fetch(QStringLiteral("K_Category"), probe);
  if (categories.readFailed()) return 1;
  // A category that is not in the list is not refused here: the record goes to insert as typed.
  if (found) r.Category = found->Category;
  return f.insert(r) ? 0 : 1;
}

int deleteLocation(CliSession& s) {
  LocationsFile f(s.storage(), s.messages());
  if (f.open() != kOpened) return 1;
  LocationRecord probe;
  probe.Location = s.words()[0];
  auto found = f.fetch(QStringLiteral("K_Location"), probe);
  // Tested before found, so that a failed read is not reported as a missing location.
  if (f.readFailed()) return 1;
  if (!found) return s.refuse(QStringLiteral("No location %1.").arg(probe.Location));
  return f.remove(*found) ? 0 : 1;
}

}  // namespace bv
