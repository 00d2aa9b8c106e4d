// The report wizard's message texts.
#include "reports/ReportMessages.h"

namespace bv::msg {
namespace {

// Builds the messages the report wizard shows; showing them is left to the caller. Questions go
// through question(), which sets the kind, icon, buttons and default, while plain notes go through
// note() and keep Message's own values for those. The query question has its wording here; the
// others take theirs from the DisplayStrings passed in.
Message question(const QString& title, const QString& text, std::vector<Button> buttons,
                 Button defaultButton, MessageIcon icon = MessageIcon::Question) {
  Message m;
  m.title = title;
  m.text = text;
  m.icon = icon;
  m.buttons = std::move(buttons);
  m.defaultButton = defaultButton;
  m.kind = MessageKind::Question;
  return m;
}

Message note(const QString& title, const QString& text) {
  Message m;
  m.title = title;
  m.text = text;
  return m;
}

}  // namespace

Message applyQueryQuestion() {
  return question(
      QStringLiteral("Query Wizard"),
      QStringLiteral(
          "Would you like to apply a query to this report (answer No to print all records)?"),
      {Button::Yes, Button::No}, Button::Yes, MessageIcon::Exclamation);
}

Message cancelReportQuestion(const DisplayStrings& s) {
  // No as the default means that a stray Enter leaves the run going.
  return question(s.cancelTitle, s.cancelText, {Button::Yes, Button::No}, Button::No);
}

Message partialPreviewQuestion(const DisplayStrings& s) {
  QString text = s.partialText;
  // Changes a copy, so the caller's strings keep their bars: "Stop|Preview?" shows as two lines.
  text.replace(QLatin1Char('|'), QLatin1Char('\n'));
  return question(s.partialTitle, text, {Button::Yes, Button::No, Button::Cancel}, Button::No);
}

Message nothingToPreview(const DisplayStrings& s) {
  return note(s.nothingToPreviewTitle, s.nothingToPreviewText);
}

Message nothingToPrint(const DisplayStrings& s) {
  return note(s.nothingToPrintTitle, s.nothingToPrintText);
}

}  // namespace bv::msg
