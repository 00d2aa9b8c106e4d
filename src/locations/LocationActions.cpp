/*
 * Carries out the action chosen for a location: it copies or launches one of its fields, and notes
 * visits and link tests in the table. A choice is matched by its text, and one that matches no
 * named field means the address. Visits and tests fetch the stored record by its address before
 * changing it, so a caller's older copy is not written back.
 */
#include "locations/LocationActions.h"

#include "data/FileManager.h"
#include "data/RecordFields.h"
#include "data/Text.h"
#include "locations/LaunchTarget.h"

namespace bv {

const QStringList& actionChoices() {
  static const QStringList choices{kUrlChoice,
                                   QStringLiteral("Description"),
                                   QStringLiteral("Category"),
                                   QStringLiteral("Keyword"),
                                   QStringLiteral("Rating"),
                                   QStringLiteral("Site Information")};
  return choices;
}

QString clipboardText(const LocationRecord& location, const QString& choice) {
  if (choice == QLatin1String("Description")) return clip(location.Description);
  if (choice == QLatin1String("Category")) return clip(location.Category);
  if (choice == QLatin1String("Keyword")) return clip(location.Keyword);
  if (choice == QLatin1String("Rating")) return QString::number(location.Rating);
  if (choice == QLatin1String("Site Information"))
    return clip(cutToWidth(location.SiteInfo, fieldWidth<LocationRecord>("SiteInfo")));
  return clip(location.Location);
}

// Nullopt marks a choice that cannot be launched; an empty description still gives an empty text,
// which goes on to the launch.
std::optional<QString> launchText(const LocationRecord& location, const QString& choice) {
  if (choice == QLatin1String("Category") || choice == QLatin1String("Keyword") ||
      choice == QLatin1String("Rating"))
    return std::nullopt;
  if (choice == QLatin1String("Description")) return clip(location.Description);
  if (choice == QLatin1String("Site Information")) return clip(location.SiteInfo);
  return clip(location.Location);
}

// A location that is no longer stored gives false and is not added again.
bool recordVisit(LocationsFile& locations, const QString& location, int today) {
  LocationRecord probe;
  probe.Location = location;
  auto stored = locations.fetch(QStringLiteral("K_Location"), probe);
  if (!stored) return false;
  stored->LastVisit = today;
  return locations.update(*stored);
}

bool launchAndRecordVisit(LocationsFile& locations, const LocationRecord& location,
                          const QString& choice, int today, Launcher& launcher,
                          MessageService& messages) {
  const auto text = launchText(location, choice);
  if (!text || launchTarget(*text, QString(), launcher, messages) != LaunchResult::Opened)
    return false;
  // A visit that cannot be written leaves the result true, since the target has already been
  // opened.
  if (launchRecordsVisit(choice)) recordVisit(locations, location.Location, today);
  return true;
}

LinkTestResult testAndRecord(LocationsFile& locations, const QString& location, int today,
                             const std::function<LinkTestResult(LocationRecord&)>& test) {
  LocationRecord probe;
  probe.Location = location;
  const auto asRead = locations.fetch(QStringLiteral("K_Location"), probe);
  if (!asRead) return LinkTestResult::Undetermined;
  // The test may alter the record it is given, so it gets a copy and asRead stays as fetched for
  // the update below.
  LocationRecord tested = *asRead;
  const LinkTestResult result = test(tested);
  // An undecided test writes nothing, so the earlier outcome and its date stay in the table.
  if (!decided(result)) return result;
  tested.Validated = static_cast<int>(result);
  tested.LastValidated = today;
  locations.update(tested, &*asRead);
  return result;
}

}  // namespace bv
