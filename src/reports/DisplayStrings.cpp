// The display strings from CPCSRPTS.INI.
#include "reports/DisplayStrings.h"

#include "platform/IniFile.h"

namespace bv {

// Starts from the defaults in DisplayStrings and overlays the INI values, using a table that pairs
// each key with a pointer to its member. A text without an entry in the table keeps its default.
DisplayStrings readDisplayStrings(const IniFile& ini) {
  DisplayStrings s;
  const struct {
    const char* key;
    QString DisplayStrings::*text;
  } keys[] = {{"ProgWinTitlePrvw", &DisplayStrings::progressTitle},
              {"ProgWinPctText", &DisplayStrings::percentText},
              {"ProgWinRecText", &DisplayStrings::recordsText},
              {"ProgWinUsrText", &DisplayStrings::caption},
              {"CancelAreYouSureTitle", &DisplayStrings::cancelTitle},
              {"CancelAreYouSureText", &DisplayStrings::cancelText},
              {"CancelPrvwPartialTitle", &DisplayStrings::partialTitle},
              {"CancelPrvwPartialText", &DisplayStrings::partialText},
              {"NothingToPrvwTitle", &DisplayStrings::nothingToPreviewTitle},
              {"NothingToPrvwText", &DisplayStrings::nothingToPreviewText},
              {"NothingToPrntTitle", &DisplayStrings::nothingToPrintTitle},
              {"NothingToPrntText", &DisplayStrings::nothingToPrintText}};
  // The member's present value is passed as the fallback, so a missing ProgWinRecText leaves
  // "Records Read" in place.
  for (const auto& k : keys)
    s.*k.text = ini.value(kDisplayStringsSection, QLatin1String(k.key), s.*k.text);
  return s;
}

}  // namespace bv
