// Measures the integrity work on a data file of 20,000 locations (or the
// count given): the check for locations whose category is missing, done at
// every open of the locations; the repair after URL_C.db was emptied; the
// quick check after an unclean close; and making and removing an open mark.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "data/FileIntegrity.h"
#include "data/FileManager.h"

using namespace bv;

namespace {
// Prints each message and answers with its default button, so a question from the store neither
// stops the run nor goes unseen among the figures.
class CountingMessages final : public MessageService {
 public:
  Button ask(const Message& m) override {
    std::printf("  message: %s: %s\n", qPrintable(m.title), qPrintable(m.text));
    return m.defaultButton;
  }
  [[noreturn]] void halt(const QString& t) override {
    std::fprintf(stderr, "halt: %s\n", qPrintable(t));
    std::exit(1);
  }
};

double ms(QElapsedTimer& t) {
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int total = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int categoryCount = 100;
  QTemporaryDir dir;
  CountingMessages messages;
  const StorageOptions options{dir.path(), QStringLiteral("bench-owner-passphrase-0123456789ab"),
                               10000};
  {
    // This storage lives inside the block, so it is destroyed before the next block opens the same
    // files. The opens measured below then start from a storage that has read nothing yet.
    Storage storage(options);
    CategoriesFile categories(storage, messages);
    categories.open();
    for (int c = 0; c < categoryCount; ++c) {
      CategoryRecord r;
      r.Category = QStringLiteral("Category %1").arg(c);
      categories.insert(r);
    }
    LocationsFile locations(storage, messages);
    locations.open();
    locations.beginBatch();
    for (int i = 0; i < total; ++i) {
      LocationRecord r;
      r.Location = QStringLiteral("https://www.site%1.example.com/page.html").arg(i);
      // 7919 shares no factor with the default 20,000, so each number comes up once but out of
      // order: 0, 7919, 15838, 3757. The descriptions therefore do not arrive in sorted order.
      r.Description = QStringLiteral("Description of site number %1").arg((i * 7919) % total);
      r.Category = QStringLiteral("Category %1").arg(i % categoryCount);
      locations.tryInsert(r);
    }
    locations.flushBatch();
  }
  std::printf("%d locations under %d categories\n", total, categoryCount);
  {
    Storage storage(options);
    LocationsFile locations(storage, messages);
    QElapsedTimer t;
    t.start();
    locations.open();
    std::printf("first open of the locations (key check and category check): %.1f ms\n", ms(t));
    locations.close();
    t.restart();
    const int rounds = 20;
    // The clock was restarted after the first close, so the dearer first open is left out. The
    // figure printed is the mean of 20 opens, each with its close.
    for (int i = 0; i < rounds; ++i) {
      locations.open();
      locations.close();
    }
    std::printf("open again, keys already checked (the category check alone): %.2f ms\n",
                ms(t) / rounds);
    t.restart();
    // An empty text means the check found nothing; otherwise the text is printed in place of
    // "sound".
    const QString problem = quickCheck(storage.handle(), storage.schemaOf(LocationRecord::table()));
    std::printf(
        "quick check of the data file (%lld KiB): %.1f ms (%s)\n",
        static_cast<long long>(QFile(storage.filePath(LocationRecord::table())).size() / 1024),
        ms(t), problem.isEmpty() ? "sound" : qPrintable(problem));
  }
  {
    // The mark a killed program leaves: nobody holds it, so the next open checks the file.
    QFile mark(dir.filePath(QStringLiteral(".URLDATA.db.open-1-killed")));
    // Opening for writing creates the file and closing leaves it there, empty. No process holds
    // it, which is what sets it apart from the mark of a running program.
    mark.open(QIODevice::WriteOnly);
    mark.close();
    Storage storage(options);
    LocationsFile locations(storage, messages);
    QElapsedTimer t;
    t.start();
    locations.open();
    std::printf("first open after an unclean close (quick check, key check): %.1f ms (mark %s)\n",
                ms(t), mark.exists() ? "kept" : "forgotten");
  }
  // Cut to zero bytes between two blocks, while no storage of this program has the file open. The
  // locations still name their 100 categories, so the next open has all of them to make again.
  QFile(dir.filePath(QStringLiteral("URL_C.db"))).resize(0);
  {
    Storage storage(options);
    LocationsFile locations(storage, messages);
    QElapsedTimer t;
    t.start();
    locations.open();
    std::printf("first open with URL_C.db emptied (its categories made again): %.1f ms\n", ms(t));
  }
  {
    const QString file = dir.filePath(QStringLiteral("URL_H.db"));
    const int rounds = 200;
    QElapsedTimer t;
    t.start();
    // Each round releases the mark it made, so the marks do not pile up and the search timed
    // afterwards does not meet 200 of them.
    for (int i = 0; i < rounds; ++i) {
      holdOpenMark(file);
      releaseOpenMark(file);
    }
    std::printf("open mark made and removed: %.3f ms each\n", ms(t) / rounds);
    t.restart();
    // The answer is dropped, since just the time of the search counts here.
    for (int i = 0; i < rounds; ++i) closedUncleanly(file);
    std::printf("looking for marks of ended programs: %.3f ms each\n", ms(t) / rounds);
  }
  return 0;
}
