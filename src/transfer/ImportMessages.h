#pragma once
// The messages of the import.
#include "platform/MessageService.h"

namespace bv::msg {

// "Complete": "n URL(s) imported."
Message urlsImported(int count);
QString urlsImportedText(int count);
// A document that cannot be opened: the file-access message, without ending the program.
Message documentNotOpened(const QString& file, const QString& errorText);

}  // namespace bv::msg
