#pragma once
// The row actions of the locations browser that need no window: the action
// choice, what it copies and what it launches, the visit record and the
// record of a link test.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "data/LinkTestResult.h"
#include "data/Records.h"

namespace bv {

class Launcher;
class LocationsFile;
class MessageService;

// The entries of the action choice, in order; the first ("URL") is chosen at opening.
const QStringList& actionChoices();
inline const QString kUrlChoice = QStringLiteral("URL");

// The text "Copy to clipboard (action)" copies for a choice, without trailing blanks; the
// rating as a plain number ("0" when zero); any other choice copies the URL.
QString clipboardText(const LocationRecord& location, const QString& choice);

// What "Launch URL" starts for a choice, without trailing blanks; nullopt for
// the choices with nothing to launch ("Category", "Keyword", "Rating").
std::optional<QString> launchText(const LocationRecord& location, const QString& choice);
// Only the "URL" choice records a visit.
inline bool launchRecordsVisit(const QString& choice) {
  return choice == kUrlChoice;
}

// Records a visit: reads the location again by its address, sets its last
// visit to `today` and saves it. False when it is gone or could not be saved
// (the save's failure shown by the table's standard messages).
bool recordVisit(LocationsFile& locations, const QString& location, int today);

// "Launch URL" and the double-click: launches what the choice names (launchText, which must
// have something to launch) and, only when it was opened or started and the choice records a
// visit, records the visit. A launch that failed or that the user declined records nothing.
// Returns whether it was opened or started.
bool launchAndRecordVisit(LocationsFile& locations, const LocationRecord& location,
                          const QString& choice, int today, Launcher& launcher,
                          MessageService& messages);

// Runs a link test on a location and records it: the location is read again by
// its address and handed to `test`, which may fill its MovedTo and Custom2 and
// returns the result. Passed and failed are saved as its validation state with
// `today` as its last validation; undetermined and cancelled save nothing. The
// save does not overwrite a change another program made while the test ran
// (the table's standard message says so). Returns the test's result,
// undetermined when the location is gone.
LinkTestResult testAndRecord(LocationsFile& locations, const QString& location, int today,
                             const std::function<LinkTestResult(LocationRecord&)>& test);

}  // namespace bv
