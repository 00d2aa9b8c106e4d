#pragma once
// The texts of the report wizard's progress window and messages, read from
// CPCSRPTS.INI, section "DISPLAY STRINGS 2.0", each time the wizard runs; a
// missing file or key gives the default.
#include <QString>

namespace bv {

class IniFile;

struct DisplayStrings {
  QString progressTitle = QStringLiteral("Generating Report");  // ProgWinTitlePrvw
  QString percentText = QStringLiteral("% Completed");          // ProgWinPctText
  QString recordsText = QStringLiteral("Records Read");         // ProgWinRecText
  QString caption;                                              // ProgWinUsrText
  QString cancelTitle = QStringLiteral("Question");             // CancelAreYouSureTitle
  QString cancelText =
      QStringLiteral("Are you sure you want to CANCEL this Report?");  // CancelAreYouSureText
  QString partialTitle = QStringLiteral("Question");                   // CancelPrvwPartialTitle
  QString partialText =
      QStringLiteral("Report Cancellation Requested!||Preview Report generated so far?");
  QString nothingToPreviewTitle = QStringLiteral("NOTE...");
  QString nothingToPreviewText = QStringLiteral("Nothing to Preview.");
  QString nothingToPrintTitle = QStringLiteral("NOTE...");
  QString nothingToPrintText = QStringLiteral("Nothing to Print.");

  // "n  Records Read": the count text after n records.
  QString recordsRead(qint64 count) const {
    return QString::number(count) + QStringLiteral("  ") + recordsText;
  }
};

inline const QString kDisplayStringsFile = QStringLiteral("CPCSRPTS.INI");
inline const QString kDisplayStringsSection = QStringLiteral("DISPLAY STRINGS 2.0");

DisplayStrings readDisplayStrings(const IniFile& ini);

}  // namespace bv
