// The yes-or-no values of the INI files.
#include "platform/IniFile.h"

namespace bv {

bool iniFlag(const QString& text, bool otherwise) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 ||
      t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
    return true;
  if (t.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0 ||
      t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
    return false;
  bool number = false;
  const int n = t.toInt(&number);
  return number ? n != 0 : otherwise;
}

}  // namespace bv
