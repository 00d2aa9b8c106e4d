#pragma once
// Values that brenvolt-cli takes for table fields: refused when they would not
// be stored as given, and shown in plain listings without raw control characters.
#include <optional>

#include "data/TableDesc.h"
#include "platform/MessageService.h"

namespace bv {

// What is wrong with a value for the field, as the message to show: longer than
// the field's width (in characters, as the value would be stored), or a control
// character in a one-line field. Nothing when the value fits.
std::optional<Message> fieldValueProblem(const FieldDesc& field, const QString& value);

// The text with each control character written out (\t, \n, \r, else \xHH), so
// a listing never sends one to the terminal.
QString terminalText(const QString& text);

}  // namespace bv
