// The browsers' session files, built small by the tests: Firefox's LZ4-packed
// JSON (with a literal-only LZ4 block made here) and Chromium's SNSS log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "fakes/BrowserSessionFiles.h"
#include "platform/linux/BrowserSessions.h"

namespace bv {
namespace {

using test::le32;
using test::lz4Literals;
using test::mozLz4;

const QByteArray kFirefoxJson = R"({"windows":[
  {"tabs":[
    {"entries":[{"url":"https://old.example/","title":"Old"},
                {"url":"https://shown.example/","title":"Shown page"}],"index":2},
    {"entries":[],"index":1},
    {"entries":[{"url":"about:newtab","title":"New Tab"}],"index":9}]},
  {"tabs":[{"entries":[{"url":"http://second.example/","title":""}]}]}],
  "_closedWindows":[{"tabs":[{"entries":[{"url":"http://closed.example/"}],"index":1}]}]})";

// The tabs as "url | title" lines.
std::string shown(const std::optional<std::vector<SessionTab>>& tabs) {
  QStringList out;
  for (const SessionTab& t : tabs.value_or(std::vector<SessionTab>{}))
    out << t.url + " | " + t.title;
  return out.join('\n').toStdString();
}

TEST(FirefoxSession, GivesThePageOnViewOfEveryOpenTab) {
  EXPECT_EQ(shown(readFirefoxSession(mozLz4(kFirefoxJson))),
            "https://shown.example/ | Shown page\n"
            "about:newtab | New Tab\n"
            "http://second.example/ | ");
}

TEST(FirefoxSession, RefusesWhatIsNotASessionFile) {
  const QByteArray good = mozLz4(kFirefoxJson);
  QByteArray wrongMagic = good;
  wrongMagic[3] = 'X';
  // A block that promises more literals than it holds.
  const QByteArray overlong = lz4Literals(kFirefoxJson + QByteArray(500, ' ')).chopped(500);
  const QByteArray cases[] = {
      {},
      QByteArray("mozLz40", 8),
      wrongMagic,
      mozLz4(kFirefoxJson, 0x7fffffff),                         // beyond what is unpacked
      mozLz4(kFirefoxJson, qint32(kFirefoxJson.size()) * 300),  // beyond what LZ4 can unpack to
      QByteArray("mozLz40", 8) + le32(qint32(kFirefoxJson.size())) + overlong,
      mozLz4("not json"),
      mozLz4("[1, 2]"),
  };
  for (const QByteArray& c : cases)
    EXPECT_FALSE(readFirefoxSession(c)) << c.left(40).toHex().data();
  // Every shorter piece of a good file is refused or read, never read past its end.
  for (qsizetype n = 0; n < good.size(); ++n) readFirefoxSession(good.left(n));
}

// ---- Chromium ----

QByteArray pickled(const QByteArray& bytes) {
  QByteArray b = le32(qint32(bytes.size())) + bytes;
  while (b.size() % 4) b.append('\0');
  return b;
}
QByteArray pickled16(const QString& text) {
  const QByteArray units(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  QByteArray b = le32(qint32(text.size())) + units;
  while (b.size() % 4) b.append('\0');
  return b;
}
QByteArray record(quint8 id, const QByteArray& body) {
  QByteArray size(2, '\0');
  qToLittleEndian(quint16(body.size() + 1), size.data());
  return size + char(id) + body;
}
QByteArray ids(std::initializer_list<qint32> values) {
  QByteArray b;
  for (qint32 v : values) b += le32(v);
  return b;
}
QByteArray navigation(qint32 tab, qint32 index, const QByteArray& url, const QString& title) {
  const QByteArray payload = ids({tab, index}) + pickled(url) + pickled16(title) + pickled("state");
  return record(6, le32(qint32(payload.size())) + payload);
}

QByteArray chromiumSession() {
  return QByteArray("SNSS") + le32(3) +
         // Tab 1 in window 1 went from one page to another and back.
         record(0, ids({1, 1})) + record(2, ids({1, 1})) +
         navigation(1, 0, "https://first.example/", "First") +
         navigation(1, 1, "https://then.example/", QString::fromUtf8("Then \xc3\xa9t\xc3\xa9")) +
         record(7, ids({1, 0})) +
         // Tab 2 stands before tab 1 in its window.
         record(0, ids({1, 2})) + record(2, ids({2, 0})) +
         navigation(2, 0, "http://two.example/", "Two") +
         // Tab 3 was closed, and window 9 with tab 4 in it.
         record(0, ids({1, 3})) + navigation(3, 0, "http://closed.example/", "Closed") +
         record(16, ids({3, 0, 0})) + record(0, ids({9, 4})) +
         navigation(4, 0, "http://window.example/", "Window") + record(17, ids({9, 0, 0})) +
         // Tab 5 lost its first two pages: the third, selected, is now its first.
         record(0, ids({2, 5})) + navigation(5, 0, "http://a.example/", "A") +
         navigation(5, 1, "http://b.example/", "B") + navigation(5, 2, "http://c.example/", "C") +
         record(7, ids({5, 2})) + record(24, ids({5, 0, 2})) +
         // A navigation whose title runs past its record, and a record cut short at the end.
         record(6, le32(12) + ids({1, 7}) + le32(1000)) + QByteArray("\x40\x00\x06", 3);
}

TEST(ChromiumSession, GivesTheSelectedPageOfEveryOpenTabInWindowOrder) {
  EXPECT_EQ(shown(readChromiumSession(chromiumSession())),
            "http://two.example/ | Two\n"
            "https://first.example/ | First\n"
            "http://c.example/ | C");
}

TEST(ChromiumSession, RefusesOtherFilesAndNeverReadsPastTheEnd) {
  EXPECT_FALSE(readChromiumSession({}));
  EXPECT_FALSE(readChromiumSession(QByteArray("SNSS") + le32(2)));  // encrypted
  EXPECT_FALSE(readChromiumSession(QByteArray("SQLite format 3")));
  const QByteArray good = chromiumSession();
  for (qsizetype n = 0; n < good.size(); ++n) readChromiumSession(good.left(n));
  // Records whose sizes say anything at all.
  QByteArray noise = QByteArray("SNSS") + le32(1);
  for (int i = 0; i < 64; ++i) noise += record(quint8(i % 30), QByteArray(i, char(0xff - i)));
  EXPECT_TRUE(readChromiumSession(noise));
}

// ---- Finding the files ----

void write(const QString& path, const QByteArray& bytes,
           const QDateTime& modified = QDateTime::currentDateTime()) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.flush();
  f.setFileTime(modified, QFileDevice::FileModificationTime);
}
void lockTo(const QString& path, const QString& target) {
  QDir().mkpath(QFileInfo(path).path());
  ASSERT_EQ(::symlink(target.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
}

TEST(SessionFiles, AreThoseOfBrowsersThatRun) {
  QTemporaryDir home;
  const QString h = home.path(), config = h + "/.config";
  const QString alive = QString::number(::getpid());
  const QString firefox = h + "/.mozilla/firefox/";
  ASSERT_TRUE(test::writeFirefoxProfile(h, "run.default", kFirefoxJson, ::getpid()));
  ASSERT_TRUE(test::writeFirefoxProfile(h, "crashed.default", kFirefoxJson, 2147483646));
  write(firefox + "closed.default/sessionstore-backups/recovery.jsonlz4", mozLz4(kFirefoxJson));
  const QString chromium = config + "/chromium/";
  lockTo(chromium + "SingletonLock", "host-" + alive);
  const QDateTime now = QDateTime::currentDateTime();
  write(chromium + "Default/Sessions/Session_13300000000000000", "old", now.addSecs(-60));
  write(chromium + "Default/Sessions/Session_13300000000000001", chromiumSession(), now);
  write(config + "google-chrome/Default/Sessions/Session_1", chromiumSession());  // no lock

  const std::vector<SessionFile> found = findSessionFiles(h, config);
  QStringList paths;
  for (const SessionFile& f : found) paths << QDir(h).relativeFilePath(f.path) + " " + f.source;
  EXPECT_EQ(paths.join('\n').toStdString(),
            ".mozilla/firefox/run.default/sessionstore-backups/recovery.jsonlz4 Firefox session\n"
            ".config/chromium/Default/Sessions/Session_13300000000000001 Chromium session");
  for (const SessionFile& f : found) EXPECT_TRUE(readSessionFile(f)) << f.path.toStdString();
}

}  // namespace
}  // namespace bv
