// brenvolt-cli search: the locations holding every word given, as the browser's search field
// finds them, in the order of their descriptions.
#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/FileManager.h"
#include "data/SearchWords.h"

namespace bv {

int searchLocations(CliSession& s) {
  const QString text = s.words().join(QLatin1Char(' '));
  if (SearchWords::parse(text).isEmpty())
    return s.usageError(QStringLiteral("search: no word to search for"));
  if (!s.holdsData()) return s.noData(QStringLiteral("search"));
  if (!s.hasFile(LocationRecord::table())) return 0;
  LocationsFile f(s.storage(), s.messages());
  if (f.open() != kOpened) return 1;
  KeyRange range{QStringLiteral("K_Description"), 0, searchFilter(text)};
  // The index finds the matches; they are sorted, not looked up one by one along the key.
  range.sortTable = true;
  return writeLocations(s, f, range);
}

}  // namespace bv
