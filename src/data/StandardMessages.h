#pragma once
#include <QStringList>

#include "platform/MessageService.h"

namespace bv::msg {

// A question with Yes and No (Yes the default) and its icon.
Message question(const QString& title, const QString& text);

// The standard messages of the table and form machinery, each text written once.
Message fieldContentsError(const QString& field, const QString& file);
Message duplicateKey(const QString& keyDescription);
Message recordInsertError(const QString& errorText);
Message recordChangedByAnother();
Message recordUpdateError();
Message recordDeleteError();
Message recordNotUpdated(const QString& errorText, const QString& file);
Message recordNotDeleted(const QString& errorText, const QString& file);
Message confirmDelete();
Message saveRecord();
Message fileAccessError(const QString& file, const QString& errorText);
Message accessDenied(const QString& file);
Message invalidKey(const QString& file);
Message keyNotBuilt(const QString& errorText, const QString& file);
Message fileCreationError(const QString& errorText, const QString& file);
Message transactionCancelled(const QString& errorText, const QString& file);
Message recordRetrievalError(const QString& errorText, const QString& file);
Message viewOpenError(const QString& errorText);
Message missingInformation(const QString& prompt);
Message categoriesRestored(qint64 locations, int categories, const QString& file);
Message fileDamaged(const QString& file, const QString& errorText);
Message valueTooLong(const QString& field, const QString& description, int width, int length);
Message controlCharacter(const QString& field, const QString& description);
Message notUtf8(const QString& where);
Message fileNotChecked(const QString& file, const QString& errorText);

// The program's own table open (openOrCreateTable): each shows OK and ends the program with its
// own halt text; the question ends it when the answer is not Yes.
Message invalidFile(const QString& errorText, const QString& file);
Message rebuildKeyQuestion(const QString& file);
Message keyRebuildError(const QString& errorText, const QString& file);
Message fileNotCreated(const QString& errorText, const QString& file);
Message createdFileNotOpened(const QString& errorText, const QString& file);
// fileAccessError's text, ending with "Disk Error".
Message diskError(const QString& file, const QString& errorText);

// Location actions
// "No program associated with Rating.", titled "Error".
Message noProgramAssociated(const QString& choice);
// The locations list could not be written to a CSV file.
Message listNotExported(const QString& path, const QString& errorText);

// Settings
Message configurationReadError(const QString& name, const QString& errorText);
Message configurationWriteError(const QString& name, const QString& errorText);

// Export
// A page of the export that cannot be opened or written ("Error adding to …",
// "Error opening …"): "Abort" ends the run, "Ignore" goes on without that page.
Message exportWriteError(const QString& text);
Message exportFileNameRequired();
Message exportComplete(const QString& fileName);

// Before a location's text is started as a program: the program and each of its
// arguments in quotes, so that spaces show; No is the default.
Message startProgram(const QString& program, const QStringList& arguments);

}  // namespace bv::msg
