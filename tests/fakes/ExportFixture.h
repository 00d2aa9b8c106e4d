/*
 * Test rows go into the store through short-lived table objects, and an export then runs to its
 * end against that same store and message sink, so a test adds its rows first, exports next and
 * reads the result last. The export settings and the reading helpers both turn file names into
 * full ones through path(), so the same short name finds the file again. Each export replaces the
 * written count and progress texts kept from the run before.
 */
#pragma once
// A store with categories, fragments and locations, and export runs over it on
// a fixed date (19 August 1999), the result files read back as lines.
#include <sqlite3.h>

#include <QFile>
#include <functional>

#include "data/FileManager.h"
#include "fakes/StoreFixture.h"
#include "jobs/Job.h"
#include "transfer/ExportJob.h"

namespace bv::test {

class ExportFixture : public StoreFixture {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it, and needs the void
  // return type.
  void fragment(const QString& category, const QString& type, const QString& html) {
    CatHTMLFile f(*storage, messages);
    ASSERT_EQ(f.open(), kOpened);
    CatHTMLRecord r{category, type, html};
    ASSERT_TRUE(f.insert(r));
  }
  void location(const QString& url, const QString& category, const QString& description = {},
                int rating = 0, const QString& siteInfo = {}) {
    LocationsFile f(*storage, messages);
    ASSERT_EQ(f.open(), kOpened);
    LocationRecord r;
    r.Location = url;
    r.Category = category;
    r.Description = description;
    r.Rating = rating;
    r.SiteInfo = siteInfo;
    ASSERT_TRUE(f.insert(r));
  }
  // Stores raw bytes as a location's description, as another program might
  // have written them (not UTF-8, say).
  void storeRawDescription(const QString& url, const QByteArray& bytes) {
    // A table name cannot be bound as a parameter, so it is put into the text. Binding a blob and
    // casting it stores the bytes unchanged, but as a text value.
    const QByteArray sql = "UPDATE " + storage->qualifiedName(LocationRecord::table()).toUtf8() +
                           " SET Description = CAST(?1 AS TEXT) WHERE Location = ?2";
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(storage->handle(), sql.constData(), -1, &st, nullptr), SQLITE_OK);
    const QByteArray u = url.toUtf8();
    sqlite3_bind_blob(st, 1, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
    // An UPDATE that matches no row also ends with SQLITE_DONE, so the location must have been
    // added before with exactly this url.
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
  }
  ExportSettings settings(const QString& type, const QString& file = QStringLiteral("links.htm")) {
    ExportSettings s;
    s.fileName = path(file);
    s.type = type;
    s.categories = QStringLiteral("All");
    s.order = QStringLiteral("Location");
    return s;
  }

  // Runs the export on this thread; `onRecord` sees each progress step and may cancel.
  JobResult exportWith(const ExportSettings& s, bool bodyTag = true,
                       std::function<void(qint64, std::atomic_bool&)> onRecord = {}) {
    struct Progress : JobProgress {
      std::function<void(qint64, std::atomic_bool&)> onRecord;
      std::atomic_bool* cancel = nullptr;
      void setText(const QString& t) override { texts << t; }
      void setProgress(qint64 done, qint64) override {
        // The callback gets the very flag that run() was given, so setting it here reaches the job
        // while it is still running.
        if (onRecord) onRecord(done, *cancel);
      }
      QStringList texts;
    } progress;
    std::atomic_bool cancelled{false};
    progress.onRecord = std::move(onRecord);
    progress.cancel = &cancelled;
    ExportJob job(s, bodyTag, QDate(1999, 8, 19));
    job.attach(storage.get(), &messages);
    JobResult r = job.run(progress, cancelled);
    // The job only borrows the store and the messages, which stay with the fixture.
    job.attach(nullptr, nullptr);
    written = job.written();
    progressTexts = progress.texts;
    return r;
  }

  QByteArray bytes(const QString& file) const {
    QFile f(path(file));
    // The marker tells a file that was never written from an empty one; lines() then gives it as
    // its single line.
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
  }
  QStringList lines(const QString& file) const {
    QString text = QString::fromUtf8(bytes(file));
    // Only one final newline is dropped: "a\nb\n" gives two lines, while "a\n\n" gives "a" and an
    // empty line. An empty file gives no lines.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text.isEmpty() ? QStringList{} : text.split(QLatin1Char('\n'));
  }

  qint64 written = 0;
  QStringList progressTexts;
};

}  // namespace bv::test
