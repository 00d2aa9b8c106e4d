#pragma once
// The open tabs of the running web browsers, read from the session files they
// keep while they run: Firefox's "sessionstore-backups/recovery.jsonlz4"
// ("mozLz40\0", the decompressed size, one LZ4 block of JSON) and Chromium's
// "Sessions/Session_*" (an SNSS file: a header, then records of commands).
// These files come from other programs: every length in them is checked
// against what is there, and a file that is not what it should be gives
// nothing.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace bv {

struct SessionTab {
  QString url;
  QString title;
};

// The largest session file read, and the most a Firefox file may unpack to.
inline constexpr qint64 kMaxSessionFileBytes = 64 << 20;
inline constexpr qint64 kMaxUnpackedSessionBytes = 256 << 20;

// The current page of every open tab, in the order of windows and tabs; nullopt for a file
// that is not a session of that browser.
std::optional<std::vector<SessionTab>> readFirefoxSession(const QByteArray& file);
std::optional<std::vector<SessionTab>> readChromiumSession(const QByteArray& file);

struct SessionFile {
  QString path;
  QString source;  // "Firefox session" or "Chromium session"
};

// The session files of the profiles in use: a profile whose browser holds its lock (Firefox's
// "lock", Chromium's "SingletonLock", links naming the browser's process) and whose process
// is alive; of Chromium's files the newest. `home` holds ~/.mozilla, ~/snap and ~/.var;
// `configHome` is the XDG configuration folder.
std::vector<SessionFile> findSessionFiles(const QString& home, const QString& configHome);

// Reads one file found above; nullopt when it cannot be read or is not a session.
std::optional<std::vector<SessionTab>> readSessionFile(const SessionFile& file);

}  // namespace bv
