/*
 * Builds the messages of the data layer and the windows as Message values; nothing is shown here,
 * the caller hands the result to whatever displays it. Plain notices start from info(), yes-or-no
 * questions from question(), and messages that end the program from fatal() or endsApplication();
 * a builder then changes the icon, buttons or haltText where its case differs. Mind the order of
 * arguments: some builders take the file before the error text and others the reverse, and as both
 * are QString a swap compiles silently.
 */
#include "data/StandardMessages.h"

#include "data/Text.h"

namespace bv::msg {
namespace {
// The base of every notice here; the other helpers change the kind and haltText of what it
// returns.
Message info(const QString& title, const QString& text,
             MessageIcon icon = MessageIcon::Information) {
  return Message::information(title, text, icon);
}
// "Password (A password associated with this site)", or the description alone
// when it begins with the field's name ("Location (URL)", "Category").
QString fieldLabel(const QString& field, const QString& description) {
  // Without this, a field that has no description would be shown with empty brackets, as "Password
  // ()".
  if (description.isEmpty()) return field;
  if (description.startsWith(field, Qt::CaseInsensitive)) return description;
  return QStringLiteral("%1 (%2)").arg(field, description);
}
// Ends the program with the whole message text as its haltText, where endsApplication() takes a
// separate, shorter one. diskError() replaces that haltText afterwards.
Message fatal(const QString& title, const QString& text) {
  Message m = info(title, text, MessageIcon::Stop);
  m.kind = MessageKind::Fatal;
  m.haltText = text;
  return m;
}
// "Error: (disk I/O error (10)) creating URL_C.db."
QString errorDoing(const QString& errorText, const QString& doing, const QString& file) {
  // Nothing separates %2 from %3, so `doing` has to bring its own trailing space ("creating ") or
  // other separator ("opening created file:").
  return QStringLiteral("Error: (%1) %2%3.").arg(errorText, doing, file);
}
// A warning of the program's own table open: OK, then the program ends with `haltText`.
Message endsApplication(const QString& title, const QString& text, const QString& haltText) {
  // `text` must be a finished sentence, since the request to press OK follows it directly. The
  // icon stays Information although the kind is Fatal.
  Message m = info(title, text + QStringLiteral("  Press OK to end this application."));
  m.kind = MessageKind::Fatal;
  m.haltText = haltText;
  return m;
}
}  // namespace

// The returned Message can still be altered: saveRecord() replaces its buttons, startProgram() its
// default button, and exportComplete() its icon.
Message question(const QString& title, const QString& text) {
  return Message::question(title, text, Button::Yes);
}

Message fieldContentsError(const QString& field, const QString& file) {
  return info(QStringLiteral("Field contents error"),
              QStringLiteral("The value of %1 must be found in the %2 file.").arg(field, file));
}
Message duplicateKey(const QString& keyDescription) {
  return info(QStringLiteral("Duplicate Key Error"),
              QStringLiteral("Adding this record creates a duplicate entry for the key: %1")
                  .arg(keyDescription));
}
Message recordInsertError(const QString& errorText) {
  return info(QStringLiteral("Record Insert Error"),
              QStringLiteral("An error was experienced during the creation of a record. Error: %1.")
                  .arg(errorText));
}
// Only a notice, with no offer to try again, unlike recordUpdateError(): the record on file is no
// longer the one the user was editing.
Message recordChangedByAnother() {
  return info(QStringLiteral("Record Was Not Updated"),
              QStringLiteral("This record was changed by another station."));
}
// Asks rather than tells, so the caller must act on the answer. recordNotUpdated() is the plain
// notice, and it gives the error text and the file.
Message recordUpdateError() {
  return question(
      QStringLiteral("Record Update Error"),
      QStringLiteral(
          "An error was experienced changing this record. Do you want to try to save again?"));
}
Message recordDeleteError() {
  return question(
      QStringLiteral("Record Delete Error"),
      QStringLiteral(
          "An error was experienced deleting this record. Do you want to try to delete it again?"));
}
// Both texts go into one arg() call, so a "%2" that happens to stand in the error text is not
// taken for the place of the file name.
Message recordNotUpdated(const QString& errorText, const QString& file) {
  return info(QStringLiteral("Record was not updated"),
              QStringLiteral("An error (%1) was experienced when making changes to the %2 file.")
                  .arg(errorText, file));
}
Message recordNotDeleted(const QString& errorText, const QString& file) {
  return info(
      QStringLiteral("Record was not deleted"),
      QStringLiteral("An error (%1) was experienced when deleting a record from the %2 file.")
          .arg(errorText, file));
}
Message confirmDelete() {
  return question(QStringLiteral("Confirm Delete"),
                  QStringLiteral("Are you sure you want to delete the highlighted record?"));
}
Message saveRecord() {
  Message m = question(QStringLiteral("Save Record"),
                       QStringLiteral("Do you want to save the changes to this record?"));
  // Yes and No alone would force a choice between saving and losing the changes; Cancel adds a
  // third answer, which callers must handle apart from No.
  m.buttons = {Button::Yes, Button::No, Button::Cancel};
  return m;
}
Message fileAccessError(const QString& file, const QString& errorText) {
  return fatal(QStringLiteral("File Access Error"),
               QStringLiteral("File (%1) could not be opened.  Error: %2.").arg(file, errorText));
}
// Not fatal: the text says that a read-only open is being tried, so it belongs before that second
// attempt.
Message accessDenied(const QString& file) {
  return info(QStringLiteral("Access Denied"),
              QStringLiteral("Could not get write access to %1 so trying read-only.").arg(file));
}
// Only announces the rebuild. rebuildKeyQuestion() asks for consent first, and keyNotBuilt()
// reports a rebuild that failed.
Message invalidKey(const QString& file) {
  return info(QStringLiteral("Invalid Key"),
              QStringLiteral("%1 key file is invalid. Key must be rebuilt.").arg(file));
}
// Same wording as keyRebuildError() up to the request to press OK, but with the Stop icon and the
// full text as haltText.
Message keyNotBuilt(const QString& errorText, const QString& file) {
  return fatal(QStringLiteral("Key was not built"),
               errorDoing(errorText, QStringLiteral("repairing key for "), file));
}
Message fileCreationError(const QString& errorText, const QString& file) {
  return fatal(QStringLiteral("File Creation Error"),
               errorDoing(errorText, QStringLiteral("creating "), file));
}
Message transactionCancelled(const QString& errorText, const QString& file) {
  return info(QStringLiteral("Transaction cancelled"),
              QStringLiteral("Error: (%1) attempting to frame the transaction on %2.")
                  .arg(errorText, file));
}
// The text tells the user that the window is closing, so it suits only callers that do go back to
// the previous one.
Message recordRetrievalError(const QString& errorText, const QString& file) {
  return info(QStringLiteral("Record Retrieval Error"),
              QStringLiteral("Error: (%1) attempting to access a record from the %2 file.  "
                             "Returning to previous window.")
                  .arg(errorText, file));
}
// Not fatal: the text promises that work goes on without the filter and range limits, which the
// caller has to make true.
Message viewOpenError(const QString& errorText) {
  return info(
      QStringLiteral("View Open Error"),
      QStringLiteral(
          "Error: (%1) attempting to open the current VIEW. Filter and Range Limits ignored.")
          .arg(errorText));
}
Message missingInformation(const QString& prompt) {
  QString p = prompt;
  // In a prompt "&" marks the access key and is not part of the name: "&Location" gives "Location
  // must be entered."
  p.remove(QLatin1Char('&'));
  Message m = info(QStringLiteral("Missing Information"),
                   QStringLiteral("%1 must be entered.").arg(p), MessageIcon::Exclamation);
  return m;
}
// Each count picks its own wording. With 1 location and 1 category the text reads "1 location was
// filed under 1 category missing from the ... file. It was made again."; with 3 and 2 it reads "3
// locations were filed under 2 categories ... They were made again."
Message categoriesRestored(qint64 locations, int categories, const QString& file) {
  const QString filed = locations == 1 ? QStringLiteral("1 location was")
                                       : QStringLiteral("%1 locations were").arg(locations);
  const QString missing = categories == 1 ? QStringLiteral("1 category")
                                          : QStringLiteral("%1 categories").arg(categories);
  return info(QStringLiteral("Categories Restored"),
              QStringLiteral("%1 filed under %2 missing from the %3 file. %4 made again.")
                  .arg(filed, missing, file,
                       categories == 1 ? QStringLiteral("It was") : QStringLiteral("They were")),
              MessageIcon::Exclamation);
}
// Has the Stop icon of fatal() but stays a notice, so showing it does not by itself ask for the
// program to end.
Message fileDamaged(const QString& file, const QString& errorText) {
  return info(QStringLiteral("Damaged File"),
              QStringLiteral("File (%1) is damaged.  Error: %2.").arg(file, errorText),
              MessageIcon::Stop);
}
// The numbers fill the places in order, the limit first. Field "Keyword" with no description,
// width 30 and length 42 gives "Keyword holds at most 30 characters; the value given has 42." The
// value must be refused whole, not cut, for the last sentence to hold.
Message valueTooLong(const QString& field, const QString& description, int width, int length) {
  return info(QStringLiteral("Value Too Long"),
              QStringLiteral("%1 holds at most %2 characters; the value given has %3. Nothing "
                             "was stored.")
                  .arg(fieldLabel(field, description))
                  .arg(width)
                  .arg(length),
              MessageIcon::Exclamation);
}
Message controlCharacter(const QString& field, const QString& description) {
  return info(QStringLiteral("Invalid Character"),
              QStringLiteral("%1 is one line of text: it cannot hold a tab, a line feed or "
                             "another control character. Nothing was stored.")
                  .arg(fieldLabel(field, description)),
              MessageIcon::Exclamation);
}
// `where` opens the sentence, so it should be worded and capitalised for that place. The check has
// to come before any change, as the text says nothing was done.
Message notUtf8(const QString& where) {
  return info(QStringLiteral("Invalid Text"),
              QStringLiteral("%1 is not valid UTF-8 text. Nothing was done.").arg(where),
              MessageIcon::Exclamation);
}
// Says that the check itself could not be made, which leaves the state of the file unknown;
// fileDamaged() is for a check that found damage.
Message fileNotChecked(const QString& file, const QString& errorText) {
  return info(QStringLiteral("File Not Checked"),
              QStringLiteral("File (%1) could not be checked.  Error: %2.").arg(file, errorText),
              MessageIcon::Exclamation);
}
// For "disk I/O error (10)" and "URL_C.db" the text is "Error: (disk I/O error (10)) accessing
// URL_C.db.  Press OK to end this application.", and the haltText is the short "Invalid File!".
Message invalidFile(const QString& errorText, const QString& file) {
  return endsApplication(QStringLiteral("Invalid File"),
                         errorDoing(errorText, QStringLiteral("accessing "), file),
                         QStringLiteral("Invalid File!"));
}
Message rebuildKeyQuestion(const QString& file) {
  Message m =
      question(QStringLiteral("Invalid Key"),
               file + QStringLiteral(" key file is invalid.  Do you want to rebuild the key?"));
  m.icon = MessageIcon::Exclamation;
  // The kind stays that of a question; the haltText only travels along, for the case where the
  // program has to end over the invalid key.
  m.haltText = QStringLiteral("Invalid Key!");
  return m;
}
Message keyRebuildError(const QString& errorText, const QString& file) {
  return endsApplication(QStringLiteral("Key Rebuild Error"),
                         errorDoing(errorText, QStringLiteral("repairing key for "), file),
                         QStringLiteral("Error Rebuilding Key!"));
}
Message fileNotCreated(const QString& errorText, const QString& file) {
  return endsApplication(QStringLiteral("File Creation Error"),
                         errorDoing(errorText, QStringLiteral("creating "), file),
                         QStringLiteral("File Creation Error!"));
}
Message createdFileNotOpened(const QString& errorText, const QString& file) {
  return endsApplication(QStringLiteral("File Creation Error"),
                         errorDoing(errorText, QStringLiteral("opening created file:"), file),
                         QStringLiteral("File Creation Error!"));
}
Message diskError(const QString& file, const QString& errorText) {
  // Keeps the text and the Fatal kind of fileAccessError(), and replaces the haltText, which would
  // otherwise repeat the whole text.
  Message m = fileAccessError(file, errorText);
  m.icon = MessageIcon::Information;
  m.haltText = QStringLiteral("Disk Error");
  return m;
}

// The name is padded to 40 here, so a caller can pass it bare, as Settings::getSetting does.
Message configurationReadError(const QString& name, const QString& errorText) {
  return info(QStringLiteral("Error!"),
              QStringLiteral("Error retrieving configuration information code ") +
                  padded(name, 40) + QStringLiteral(" - ") + errorText);
}
Message configurationWriteError(const QString& name, const QString& errorText) {
  return info(QStringLiteral("Error!"),
              QStringLiteral("Error writing configuration information.  Code ") + padded(name, 40) +
                  QStringLiteral(" - ") + errorText);
}

Message noProgramAssociated(const QString& choice) {
  return info(QStringLiteral("Error"),
              QStringLiteral("No program associated with ") + choice + u'.',
              MessageIcon::Exclamation);
}

Message listNotExported(const QString& path, const QString& errorText) {
  return info(QStringLiteral("Export Error"),
              QStringLiteral("The list could not be written to %1: %2.").arg(path, errorText),
              MessageIcon::Exclamation);
}

// Built as a notice to get the Stop icon, then turned into a question, because the caller needs to
// know whether to give up the export or carry on past the error. Abort is the default, so going on
// takes a deliberate choice.
Message exportWriteError(const QString& text) {
  Message m = info(QStringLiteral("Export Error"), text, MessageIcon::Stop);
  m.buttons = {Button::Abort, Button::Ignore};
  m.defaultButton = Button::Abort;
  m.kind = MessageKind::Question;
  return m;
}
Message exportFileNameRequired() {
  return info(QStringLiteral("Information Required"),
              QStringLiteral("You must enter an export file name."));
}
Message exportComplete(const QString& fileName) {
  Message m =
      question(QStringLiteral("Export Complete"), QStringLiteral("Would you like to launch ") +
                                                      clip(fileName) + QStringLiteral(" now?"));
  m.icon = MessageIcon::Exclamation;
  return m;
}

// Shows exactly what would be run before it is started. Each argument has its own quotes, so one
// holding a space can be told from two: "a b" against "a" "b". The quotes are for display only,
// and the texts are joined with + so that a "%1" in a path or argument appears as it is.
Message startProgram(const QString& program, const QStringList& arguments) {
  const auto quoted = [](const QString& t) { return u'"' + t + u'"'; };
  QString text = QStringLiteral("Start the program ") + quoted(program);
  if (!arguments.isEmpty()) {
    QStringList shown;
    for (const QString& a : arguments) shown << quoted(a);
    text += arguments.size() == 1 ? QStringLiteral(" with the argument ")
                                  : QStringLiteral(" with the arguments ");
    text += shown.join(u' ');
  }
  Message m = question(QStringLiteral("Start Program"), text + u'?');
  // Replaces the Yes that question() passes, so that a hasty Enter does not start a program.
  m.defaultButton = Button::No;
  return m;
}

}  // namespace bv::msg
