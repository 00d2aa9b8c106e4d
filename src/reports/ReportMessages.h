#pragma once
// The report wizard's questions and notes.
#include "platform/MessageService.h"
#include "reports/DisplayStrings.h"

namespace bv::msg {

// "Would you like to apply a query to this report (answer No to print all records)?"
Message applyQueryQuestion();
// The display strings' cancel question (Yes / No, No the default).
Message cancelReportQuestion(const DisplayStrings& s);
// The partial-preview question (Yes / No / Cancel, No the default); "|" breaks the line.
Message partialPreviewQuestion(const DisplayStrings& s);
Message nothingToPreview(const DisplayStrings& s);
Message nothingToPrint(const DisplayStrings& s);

}  // namespace bv::msg
