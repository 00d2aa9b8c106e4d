// Reading a Wine prefix's user.reg and turning drive paths into paths of this system.
#include "platform/linux/WineRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "data/RegularFile.h"

namespace bv {
namespace {

// A file must begin with these bytes, or parse() takes nothing from it.
const QByteArray kSignature = "WINE REGISTRY Version 2";

// The value of a hex digit, or -1.
int hexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// Reads an escaped text from `pos` up to the unescaped `end` (not taken into the
// text), as the registry file writes it: \\ \" and the other escaped delimiters,
// \a \b \e \f \n \r \t \v, \x with up to four hex digits (a UTF-16 unit) and up to
// three octal digits. `pos` ends after `end`; false when the line ends first.
bool readEscaped(const QString& line, qsizetype& pos, QChar end, QString* out) {
  const qsizetype n = line.size();
  while (pos < n) {
    const QChar c = line[pos++];
    if (c == end) return true;
    // A backslash that ends the line has nothing to escape and is kept as itself; the loop then
    // stops and the text counts as unfinished.
    if (c != QLatin1Char('\\') || pos >= n) {
      out->append(c);
      continue;
    }
    const QChar d = line[pos++];
    switch (d.unicode()) {
      case 'a':
        out->append(QChar(7));
        break;
      case 'b':
        out->append(QChar(8));
        break;
      case 'e':
        out->append(QChar(27));
        break;
      case 'f':
        out->append(QChar(12));
        break;
      case 'n':
        out->append(QChar(10));
        break;
      case 'r':
        out->append(QChar(13));
        break;
      case 't':
        out->append(QChar(9));
        break;
      case 'v':
        out->append(QChar(11));
        break;
      case 'x': {
        uint code = 0;
        int digits = 0;
        // Stops after four digits or at the first character that is not a hex digit: \x41g gives
        // U+0041 and then g, and \x00411 gives U+0041 and then 1. With no digit at all, the x
        // stands for itself.
        while (digits < 4 && pos < n && hexDigit(line[pos]) >= 0) {
          code = code * 16 + uint(hexDigit(line[pos++]));
          ++digits;
        }
        out->append(digits ? QChar(char16_t(code)) : QLatin1Char('x'));
        break;
      }
      default:
        if (d >= QLatin1Char('0') && d <= QLatin1Char('7')) {
          uint code = uint(d.unicode() - '0');
          // The first digit is already in `code`, so at most two more are read: \101 goes 1, 8, 65
          // and gives "A".
          for (int digits = 1; digits < 3 && pos < n && line[pos] >= QLatin1Char('0') &&
                               line[pos] <= QLatin1Char('7');
               ++digits)
            code = code * 8 + uint(line[pos++].unicode() - '0');
          out->append(QChar(char16_t(code)));
        } else {
          out->append(d);  // \\, \", \[, \] and any other character stand for themselves
        }
    }
  }
  return false;
}

// "01,02,ff" as bytes; nullopt when a part is not a byte in hex.
std::optional<QByteArray> hexBytes(const QString& text) {
  // Empty parts are skipped, so an empty text gives an empty array rather than nullopt, and a
  // comma at the end does no harm.
  QByteArray bytes;
  for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const uint b = part.trimmed().toUInt(&ok, 16);
    if (!ok || b > 0xff) return std::nullopt;
    bytes.append(char(b));
  }
  return bytes;
}

// Stored strings can carry their closing NUL, or several; those at the end are dropped and any
// inside the text stay.
QString withoutTrailingNuls(QString text) {
  while (text.endsWith(QChar(0))) text.chop(1);
  return text;
}

// Each string of a multi-text ends in a NUL and one more closes the list. The closing ones go
// first, so that they do not turn into empty lines: "a", NUL, "b", NUL, NUL becomes two lines, "a"
// and "b".
QString multiText(const QString& text) {
  return withoutTrailingNuls(text).split(QChar(0)).join(QLatin1Char('\n'));
}

// Joins the bytes in pairs, the low byte first, so 41 00 is U+0041. An odd byte at the end is left
// out.
QString utf16Text(const QByteArray& bytes) {
  QString text;
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
    text.append(QChar(char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8))));
  return text;
}

// The value after "name"=; nullopt when it does not read.
std::optional<RegistryValue> readValue(const QString& data) {
  RegistryValue v;
  qsizetype pos = 0;
  // The number in the brackets is the registry type in hex. It decides the kind for both forms:
  // "str" is followed by a quoted text and "hex" by a list of bytes.
  static const QRegularExpression typed(QStringLiteral("^(str|hex)\\(([0-9a-fA-F]+)\\):"));
  if (data.startsWith(QLatin1Char('"'))) {
    pos = 1;
    // Anything after the closing quote is ignored; a text without one makes the value unreadable.
    return readEscaped(data, pos, QLatin1Char('"'), &v.text) ? std::optional(v) : std::nullopt;
  }
  if (data.startsWith(QLatin1String("dword:"))) {
    bool ok = false;
    v.kind = RegistryValue::Kind::Number;
    v.number = data.mid(6).trimmed().toUInt(&ok, 16);
    return ok ? std::optional(v) : std::nullopt;
  }
  // Kept for plain "hex:", which names no type; "hex(n):" and "str(n):" replace it.
  int type = 3;  // binary
  QString rest;
  if (const auto m = typed.match(data); m.hasMatch()) {
    type = m.captured(2).toInt(nullptr, 16);
    rest = data.mid(m.capturedLength());
    if (m.captured(1) == QLatin1String("str")) {
      pos = 1;
      QString text;
      if (!rest.startsWith(QLatin1Char('"')) || !readEscaped(rest, pos, QLatin1Char('"'), &text))
        return std::nullopt;
      // Types other than 2 and 7 in the "str" form are all taken as plain text.
      v.kind = type == 2   ? RegistryValue::Kind::ExpandableText
               : type == 7 ? RegistryValue::Kind::MultiText
                           : RegistryValue::Kind::Text;
      v.text = type == 7 ? multiText(text) : withoutTrailingNuls(text);
      return v;
    }
  } else if (data.startsWith(QLatin1String("hex:"))) {
    rest = data.mid(4);
  } else {
    return std::nullopt;
  }
  const auto bytes = hexBytes(rest);
  if (!bytes) return std::nullopt;
  switch (type) {
    case 1:
    case 2:
      v.kind = type == 2 ? RegistryValue::Kind::ExpandableText : RegistryValue::Kind::Text;
      v.text = withoutTrailingNuls(utf16Text(*bytes));
      break;
    case 7:
      v.kind = RegistryValue::Kind::MultiText;
      v.text = multiText(utf16Text(*bytes));
      break;
    case 4:
      // A number must be exactly four bytes, lowest first, so the loop runs from the last byte
      // down: 2c,01,00,00 gives 0x12c, which is 300.
      if (bytes->size() != 4) return std::nullopt;
      v.kind = RegistryValue::Kind::Number;
      for (int i = 3; i >= 0; --i) v.number = (v.number << 8) | uchar(bytes->at(i));
      break;
    default:
      // Types without a reading of their own keep their raw bytes and are marked Other, so the
      // value is still listed.
      v.kind = type == 3 ? RegistryValue::Kind::Binary : RegistryValue::Kind::Other;
      v.bytes = *bytes;
  }
  return v;
}

}  // namespace

QString winePrefix() {
  // A variable that is set but empty counts as not set.
  const QString set = qEnvironmentVariable("WINEPREFIX");
  return set.isEmpty() ? QDir::homePath() + QStringLiteral("/.wine") : set;
}

WineRegistry::WineRegistry(QString prefix) : prefix_(std::move(prefix)) {
  // The hive itself is present even when no file is read, so find() with an empty path succeeds.
  keys_[QString()];
  if (prefix_.isEmpty()) return;
  QFile file(QDir(prefix_).filePath(QStringLiteral("user.reg")));
  if (openRegularFile(file, nullptr)) parse(file.readAll());
}

WineRegistry WineRegistry::fromText(const QByteArray& text, QString prefix) {
  // The empty prefix keeps the constructor from opening a file. The real one is set afterwards,
  // for localPath() and prefix().
  WineRegistry r({});
  r.prefix_ = std::move(prefix);
  r.parse(text);
  return r;
}

// Gives the form used as the key of keys_: case folded and empty parts dropped, so a leading,
// doubled or trailing backslash makes no difference. keyAt() builds the same form step by step,
// and the two must agree or find() would miss keys.
QString WineRegistry::folded(const QString& path) {
  return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\')).toCaseFolded();
}

WineRegistry::Key& WineRegistry::keyAt(const QString& path) {
  QString at;
  // Walks down from the hive and enters each part in its parent's list once. "Software\Wine" makes
  // the entries "software" and "software\wine", with "Software" listed under the hive and "Wine"
  // under "software".
  Key* key = &keys_[QString()];
  for (const QString& part : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
    const QString name = part.toCaseFolded();
    if (!key->subkeyIndex.contains(name)) {
      key->subkeyIndex.insert(name, int(key->subkeys.size()));
      key->subkeys << part;
    }
    at = at.isEmpty() ? name : at + QLatin1Char('\\') + name;
    key = &keys_[at];  // a map: the references held stay valid
  }
  return *key;
}

const WineRegistry::Key* WineRegistry::find(const QString& path) const {
  const auto it = keys_.find(folded(path));
  return it == keys_.end() ? nullptr : &it->second;
}

void WineRegistry::parse(const QByteArray& text) {
  if (!text.startsWith(kSignature)) return;
  const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
  // Null before the first key line and after one that does not read, so that values below a broken
  // key line are skipped rather than put under the key before it.
  Key* current = nullptr;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    QString line = lines[i];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.startsWith(QLatin1Char('['))) {
      qsizetype pos = 1;
      QString name;
      // Text after the closing bracket is ignored. Unescaping turns the doubled backslashes
      // between the parts into the single ones keyAt() splits at.
      current = readEscaped(line, pos, QLatin1Char(']'), &name) ? &keyAt(name) : nullptr;
      continue;
    }
    if (!current || !(line.startsWith(QLatin1Char('"')) || line.startsWith(QLatin1Char('@'))))
      continue;  // comments (;), the file's notes (#time=, #arch=), blank lines
    QString name;
    // For a line that starts with @, the key's default value, the name stays empty and this
    // already points at the place of the equals sign. A quoted name moves it past the closing
    // quote.
    qsizetype pos = 1;
    if (line.startsWith(QLatin1Char('"')) && !readEscaped(line, pos, QLatin1Char('"'), &name))
      continue;
    if (pos >= line.size() || line[pos] != QLatin1Char('=')) continue;
    QString data = line.mid(pos + 1).trimmed();
    // Binary data goes on over the next lines after a backslash.
    while (data.startsWith(QLatin1String("hex")) && data.endsWith(QLatin1Char('\\')) &&
           i + 1 < lines.size()) {
      // "hex:01,02,\" followed by "  03" becomes "hex:01,02,03". Moving `i` on here keeps the
      // outer loop from reading the joined lines again.
      data.chop(1);
      data += lines[++i].trimmed();
    }
    const auto value = readValue(data);
    if (!value) continue;
    const QString key = name.toCaseFolded();
    // A value named twice, in whatever case, keeps its first place and spelling and takes the
    // later data. The index holds positions in `values`, which stay right because entries are only
    // added at the end.
    if (const auto at = current->valueIndex.constFind(key); at != current->valueIndex.cend()) {
      current->values[size_t(*at)].second = *value;
    } else {
      current->valueIndex.insert(key, int(current->values.size()));
      current->values.emplace_back(name, *value);
    }
  }
}

bool WineRegistry::hasKey(const QString& key) const {
  return find(key) != nullptr;
}

QStringList WineRegistry::subkeys(const QString& key) const {
  const Key* k = find(key);
  return k ? k->subkeys : QStringList();
}

// The names come in the file's order and spelling; the default value shows up as an empty name.
QStringList WineRegistry::valueNames(const QString& key) const {
  QStringList names;
  if (const Key* k = find(key))
    for (const auto& v : k->values) names << v.first;
  return names;
}

std::optional<RegistryValue> WineRegistry::value(const QString& key, const QString& name) const {
  const Key* k = find(key);
  if (!k) return std::nullopt;
  const auto at = k->valueIndex.constFind(name.toCaseFolded());
  if (at == k->valueIndex.cend()) return std::nullopt;
  return k->values[size_t(*at)].second;
}

QString WineRegistry::localPath(const QString& windowsPath) const {
  QString path = windowsPath.trimmed();
  if (path.startsWith(QLatin1String("\\\\?\\"))) path = path.mid(4);
  if (prefix_.isEmpty() || path.size() < 2 || path[1] != QLatin1Char(':') ||
      path[0].unicode() > 127 || !path[0].isLetter())
    return {};
  const QString rest = path.mid(2);
  // After the drive there must be a separator or nothing; a bare "C:" gives the drive's own
  // folder.
  if (!rest.isEmpty() && rest[0] != QLatin1Char('\\') && rest[0] != QLatin1Char('/')) return {};
  const QFileInfo drive(
      QDir(prefix_).filePath(QStringLiteral("dosdevices/") + path[0].toLower() + QLatin1Char(':')));
  if (!drive.exists()) return {};  // also a link to nothing
  // symLinkTarget() gives an absolute path, so a relative link such as ../drive_c is resolved from
  // the dosdevices folder. A drive that is a real folder is used as it is.
  const QString root = drive.isSymLink() ? drive.symLinkTarget() : drive.absoluteFilePath();
  QStringList parts;
  static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
  for (const QString& part : rest.split(separators, Qt::SkipEmptyParts)) {
    if (part == QLatin1String(".")) continue;
    if (part == QLatin1String("..")) {
      // With nothing left to remove, ".." has no effect: "C:\a\..\..\b" ends as "b" in the drive's
      // folder. Resolving the dots before `root` is put in front is what keeps the path from
      // climbing out of it.
      if (!parts.isEmpty()) parts.removeLast();
      continue;
    }
    parts << part;
  }
  return QDir::cleanPath(parts.isEmpty() ? root : root + QLatin1Char('/') + parts.join('/'));
}

std::unique_ptr<Registry> openUserRegistry() {
  return std::make_unique<WineRegistry>(winePrefix());
}

}  // namespace bv
