// Reading the browsers' session files: Firefox's compressed JSON and
// Chromium's command log. Both are read whole (within kMaxSessionFileBytes)
// and parsed with every length checked against the bytes that remain.
#include "platform/linux/BrowserSessions.h"

#include <lz4.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace bv {
namespace {

const QString kFirefox = QStringLiteral("Firefox session");
const QString kChromium = QStringLiteral("Chromium session");

// ---- Firefox ----------------------------------------------------------------------------

constexpr char kMozMagic[8] = {'m', 'o', 'z', 'L', 'z', '4', '0', '\0'};
constexpr qint64 kMozHeader = 12;  // the magic and the unpacked size
// An LZ4 block cannot unpack to more than 255 times its size (and a few bytes).
constexpr qint64 kMaxLz4Ratio = 255;

std::optional<QByteArray> unpackMozLz4(const QByteArray& file) {
  if (file.size() < kMozHeader || std::memcmp(file.constData(), kMozMagic, 8) != 0)
    return std::nullopt;
  const quint32 size = qFromLittleEndian<quint32>(file.constData() + 8);
  const qint64 packed = file.size() - kMozHeader;
  if (size > kMaxUnpackedSessionBytes || size > packed * kMaxLz4Ratio + 16) return std::nullopt;
  QByteArray unpacked(static_cast<qsizetype>(size), Qt::Uninitialized);
  const int n = LZ4_decompress_safe(file.constData() + kMozHeader, unpacked.data(),
                                    static_cast<int>(packed), static_cast<int>(size));
  if (n < 0) return std::nullopt;
  unpacked.truncate(n);
  return unpacked;
}

// ---- Chromium ---------------------------------------------------------------------------

// The commands of the session log that say which tabs are open and what they show.
enum Command : quint8 {
  kSetTabWindow = 0,
  kSetTabIndexInWindow = 2,
  kPrunedFromBack = 5,
  kUpdateTabNavigation = 6,
  kSetSelectedNavigationIndex = 7,
  kPrunedFromFront = 11,
  kTabClosed = 16,
  kWindowClosed = 17,
  kPruned = 24,
};

// Reads little-endian values and pickled strings from one record, never past its end.
class Cursor {
 public:
  Cursor(const char* data, qsizetype size) : p_(data), left_(size) {}

  bool int32(qint32& v) {
    if (left_ < 4) return false;
    v = qFromLittleEndian<qint32>(p_);
    skip(4);
    return true;
  }
  // A string of bytes, then padding to a multiple of four.
  bool bytes(QByteArray& out) {
    qint32 n = 0;
    if (!int32(n) || n < 0 || n > left_) return false;
    out = QByteArray(p_, n);
    skip(std::min<qsizetype>(left_, aligned(n)));
    return true;
  }
  // A string of UTF-16 units.
  bool utf16(QString& out) {
    qint32 n = 0;
    if (!int32(n) || n < 0 || n > left_ / 2) return false;
    std::u16string units(static_cast<size_t>(n), u'\0');
    std::memcpy(units.data(), p_, static_cast<size_t>(n) * 2);
    out = QString::fromStdU16String(units);
    skip(std::min<qsizetype>(left_, aligned(qsizetype(n) * 2)));
    return true;
  }
  qsizetype left() const { return left_; }
  // The next n bytes as a cursor of their own (n no more than what is left).
  Cursor part(qsizetype n) const { return Cursor(p_, std::min(n, left_)); }

 private:
  static qsizetype aligned(qsizetype n) { return (n + 3) & ~qsizetype(3); }
  void skip(qsizetype n) {
    p_ += n;
    left_ -= n;
  }
  const char* p_;
  qsizetype left_;
};

struct Tab {
  qint32 window = 0;
  qint32 visualIndex = 0;
  qint32 selected = -1;
  std::map<qint32, SessionTab> navigations;  // by navigation index
};

// Navigations [from, from + count) were dropped; the later ones move down.
void prune(Tab& tab, qint32 from, qint32 count) {
  if (count <= 0 || from < 0) return;
  std::map<qint32, SessionTab> kept;
  for (auto& [index, nav] : tab.navigations) {
    if (index < from)
      kept.emplace(index, std::move(nav));
    else if (index - from >= count)
      kept.emplace(index - count, std::move(nav));
  }
  tab.navigations = std::move(kept);
  if (tab.selected >= from && tab.selected - from < count)
    tab.selected = from - 1;
  else if (tab.selected >= from)
    tab.selected -= count;
}

class SessionLog {
 public:
  void apply(quint8 id, Cursor c) {
    qint32 a = 0, b = 0, n = 0;
    switch (id) {
      case kSetTabWindow:
        if (c.int32(a) && c.int32(b)) tabs_[b].window = a;
        break;
      case kSetTabIndexInWindow:
        if (c.int32(a) && c.int32(b)) tabs_[a].visualIndex = b;
        break;
      case kSetSelectedNavigationIndex:
        if (c.int32(a) && c.int32(b)) tabs_[a].selected = b;
        break;
      case kPrunedFromBack:
        if (c.int32(a) && c.int32(b)) prune(tabs_[a], b, std::numeric_limits<qint32>::max());
        break;
      case kPrunedFromFront:
        if (c.int32(a) && c.int32(b)) prune(tabs_[a], 0, b);
        break;
      case kPruned:
        if (c.int32(a) && c.int32(b) && c.int32(n)) prune(tabs_[a], b, n);
        break;
      case kTabClosed:
        if (c.int32(a)) closedTabs_.insert(a);
        break;
      case kWindowClosed:
        if (c.int32(a)) closedWindows_.insert(a);
        break;
      case kUpdateTabNavigation:
        navigation(c);
        break;
      default:
        break;
    }
  }

  std::vector<SessionTab> openTabs() const {
    std::vector<std::pair<std::tuple<qint32, qint32, qint32>, SessionTab>> open;
    for (const auto& [id, tab] : tabs_) {
      if (tab.window == 0 || tab.navigations.empty() || closedTabs_.count(id) ||
          closedWindows_.count(tab.window))
        continue;
      // The selected page, else the nearest one after it, else the last one.
      auto current = tab.navigations.lower_bound(tab.selected);
      if (current == tab.navigations.end()) current = std::prev(tab.navigations.end());
      open.push_back({{tab.window, tab.visualIndex, id}, current->second});
    }
    std::sort(open.begin(), open.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<SessionTab> out;
    for (auto& [order, tab] : open) out.push_back(tab);
    return out;
  }

 private:
  // A pickle: its payload's size, then the tab, the navigation's index, address and title.
  void navigation(Cursor c) {
    qint32 payload = 0, tab = 0, index = 0;
    if (!c.int32(payload) || payload < 0 || payload > c.left()) return;
    Cursor p = c.part(payload);
    QByteArray url;
    QString title;
    if (!p.int32(tab) || !p.int32(index) || !p.bytes(url) || !p.utf16(title)) return;
    tabs_[tab].navigations[index] = SessionTab{QString::fromUtf8(url), title};
  }

  std::map<qint32, Tab> tabs_;
  std::set<qint32> closedTabs_;
  std::set<qint32> closedWindows_;
};

// ---- Where the files are ----------------------------------------------------------------

QString linkTarget(const QString& path) {
  QByteArray buffer(4096, '\0');
  const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer.data(), buffer.size());
  if (n <= 0 || n >= buffer.size()) return {};
  return QString::fromLocal8Bit(buffer.constData(), n);
}

// A browser's lock: a link to "host:+pid" (Firefox) or "host-pid" (Chromium). The browser is
// taken to run while the link is there and its process lives; inside a Flatpak sandbox the
// process number is the sandbox's own and cannot be checked here.
bool lockHeld(const QString& lockPath, QChar beforePid, bool sandboxed) {
  const QString target = linkTarget(lockPath);
  if (target.isEmpty()) return false;
  if (sandboxed) return true;
  bool ok = false;
  const qint64 pid = target.mid(target.lastIndexOf(beforePid) + 1).toLongLong(&ok);
  if (!ok || pid <= 0) return true;  // a lock of another form: trust it
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

QStringList subfolders(const QString& folder) {
  QStringList out;
  for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
    out << f.absoluteFilePath();
  return out;
}

void findFirefox(const QString& root, bool sandboxed, std::vector<SessionFile>& out) {
  for (const QString& profile : subfolders(root)) {
    const QString file = profile + QStringLiteral("/sessionstore-backups/recovery.jsonlz4");
    if (QFileInfo::exists(file) && lockHeld(profile + QStringLiteral("/lock"), u'+', sandboxed))
      out.push_back({file, kFirefox});
  }
}

void findChromium(const QString& userData, bool sandboxed, std::vector<SessionFile>& out) {
  if (!lockHeld(userData + QStringLiteral("/SingletonLock"), u'-', sandboxed)) return;
  for (const QString& profile : subfolders(userData)) {
    const QFileInfoList sessions =
        QDir(profile + QStringLiteral("/Sessions"))
            .entryInfoList({QStringLiteral("Session_*")}, QDir::Files, QDir::Time);
    if (!sessions.isEmpty()) out.push_back({sessions.first().absoluteFilePath(), kChromium});
  }
}

}  // namespace

std::optional<std::vector<SessionTab>> readFirefoxSession(const QByteArray& file) {
  const auto json = unpackMozLz4(file);
  if (!json) return std::nullopt;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(*json, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  std::vector<SessionTab> tabs;
  for (const QJsonValue& window : doc.object().value(QStringLiteral("windows")).toArray()) {
    for (const QJsonValue& tab : window.toObject().value(QStringLiteral("tabs")).toArray()) {
      const QJsonArray entries = tab.toObject().value(QStringLiteral("entries")).toArray();
      if (entries.isEmpty()) continue;
      // "index" counts from 1; the page on view.
      const qsizetype index = std::clamp<qsizetype>(
          tab.toObject().value(QStringLiteral("index")).toInt(1), 1, entries.size());
      const QJsonObject entry = entries.at(index - 1).toObject();
      const QString url = entry.value(QStringLiteral("url")).toString();
      if (!url.isEmpty()) tabs.push_back({url, entry.value(QStringLiteral("title")).toString()});
    }
  }
  return tabs;
}

std::optional<std::vector<SessionTab>> readChromiumSession(const QByteArray& file) {
  // "SNSS", the version (1, or 3 with a marker record), then records: a 16-bit size, the
  // command's number and its contents.
  if (file.size() < 8 || !file.startsWith("SNSS")) return std::nullopt;
  const qint32 version = qFromLittleEndian<qint32>(file.constData() + 4);
  if (version != 1 && version != 3) return std::nullopt;
  SessionLog log;
  qsizetype at = 8;
  while (file.size() - at >= 2) {
    const quint16 size = qFromLittleEndian<quint16>(file.constData() + at);
    at += 2;
    if (size == 0) continue;
    if (size > file.size() - at) break;  // cut short while being written
    log.apply(static_cast<quint8>(file.at(at)), Cursor(file.constData() + at + 1, size - 1));
    at += size;
  }
  return log.openTabs();
}

std::vector<SessionFile> findSessionFiles(const QString& home, const QString& configHome) {
  std::vector<SessionFile> out;
  findFirefox(home + QStringLiteral("/.mozilla/firefox"), false, out);
  findFirefox(configHome + QStringLiteral("/mozilla/firefox"), false, out);
  findFirefox(home + QStringLiteral("/snap/firefox/common/.mozilla/firefox"), false, out);
  findFirefox(home + QStringLiteral("/.var/app/org.mozilla.firefox/.mozilla/firefox"), true, out);
  for (const char* name : {"chromium", "google-chrome", "google-chrome-beta",
                           "BraveSoftware/Brave-Browser", "microsoft-edge", "vivaldi"})
    findChromium(configHome + u'/' + QLatin1String(name), false, out);
  findChromium(home + QStringLiteral("/snap/chromium/common/chromium"), false, out);
  findChromium(home + QStringLiteral("/.var/app/org.chromium.Chromium/config/chromium"), true, out);
  return out;
}

std::optional<std::vector<SessionTab>> readSessionFile(const SessionFile& file) {
  QFile f(file.path);
  if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxSessionFileBytes) return std::nullopt;
  const QByteArray bytes = f.read(kMaxSessionFileBytes);
  return file.source == kFirefox ? readFirefoxSession(bytes) : readChromiumSession(bytes);
}

}  // namespace bv
