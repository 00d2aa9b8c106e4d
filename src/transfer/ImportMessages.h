#pragma once
// The messages of the import.
#include <QStringList>

#include "platform/MessageService.h"
#include "transfer/PassedOver.h"

namespace bv::msg {

// "Complete": "n URL(s) imported.", followed by what was passed over and why.
Message urlsImported(int count, const PassedOver& passedOver = {});
QString urlsImportedText(int count, const PassedOver& passedOver = {});
// A document that cannot be opened: the file-access message, without ending the program.
Message documentNotOpened(const QString& file, const QString& errorText);

}  // namespace bv::msg

namespace bv::msg {

// "Information Required": "You must enter an Import file name."
Message importFileNameRequired();
// "Cannot Import": the previous version's file must be URL_L.TPS.
Message cannotImportPreviousVersion();
// The error text of a name that matches several files in different letter case, naming them.
QString namesDifferOnlyInCase(const QStringList& files);

}  // namespace bv::msg
