// Measures the table store on 100,000 locations: try-inserts with the
// category rule, full scans in each key order, a category rename of 10,000
// locations, and the first open of a full data file (which checks its keys).
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "data/CategoryRelations.h"

using namespace bv;
using namespace bv::bench;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int total = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int categories = 100;
  QTemporaryDir dir;
  QuietMessages messages;
  StorageOptions options{dir.path(), QStringLiteral("bench-owner-passphrase-0123456789ab"), 10000};
  {
    Storage storage(options);
    CategoryRelations rel(storage, messages);
    rel.open();
    for (int c = 0; c < categories; ++c) {
      CategoryRecord cat{QStringLiteral("Category %1").arg(c, 3, 10, QLatin1Char('0')), 0, {}};
      rel.categories().insert(cat);
    }
    LocationsFile& locations = rel.locations();
    // The records are made before the clock starts, so building their texts is not counted as
    // inserting.
    std::vector<LocationRecord> records(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i) {
      LocationRecord& r = records[static_cast<size_t>(i)];
      r.Location =
          QStringLiteral("https://www.site%1.example.com/path/page%2.html").arg(i).arg(i % 97);
      r.Description =
          QStringLiteral("Description of site number %1 with some words").arg((i * 7919) % total);
      // Category 000 holds a tenth of the locations (the rename below); the rest are spread evenly.
      const int category = i % 10 == 0 ? 0 : 1 + i % (categories - 1);
      // Lower case here, "Category" in the category records: the category rule is measured on
      // names that differ in case. With 99 other categories, i = 98 gives 99, i = 99 gives 1 and i
      // = 20 gives 0.
      r.Category = QStringLiteral("category %1").arg(category, 3, 10, QLatin1Char('0'));
      r.Rating = i % 11;
      r.Keyword = i % 3 ? QStringLiteral("https") : QStringLiteral("http");
    }
    QElapsedTimer t;
    t.start();
    locations.beginBatch();
    int added = 0;
    // A refused record is not added but does not end the run; the printed line sets the number
    // added beside the total.
    for (auto& r : records) added += locations.tryInsert(r) ? 1 : 0;
    // Taken before the flush, so that the flush's share can be had by subtraction: 0.8 s here and
    // 2.0 s in all leave 1.2 s for the keys and the file.
    const double inserting = seconds(t);
    locations.flushBatch();
    std::printf("  of which adding records %.3f s, building the keys and writing the file %.3f s\n",
                inserting, seconds(t) - inserting);
    std::printf(
        "try-insert: %d locations (%d added) under %d categories: %.3f s (%.0f per second)\n",
        total, added, categories, seconds(t), total / seconds(t));

    // The keys are taken from the table's own description, so a key added there is measured
    // without a change here.
    for (const auto& key : LocationRecord::table().keys) {
      t.restart();
      size_t rows = 0;
      // The callback's answer is true for each record, because rows is raised from 0 before it is
      // compared, so the scan runs to the end while it counts.
      locations.scan(KeyRange{key.name}, nullptr, [&rows](LocationRecord&&) { return ++rows > 0; });
      const double scanned = seconds(t);
      t.restart();
      // The same range again, now with the records kept in a list. The two counts printed should
      // agree.
      const size_t held = locations.readAll(KeyRange{key.name}).size();
      std::printf("full scan in %-20s %zu records: %.3f s (read into a list of %zu: %.3f s)\n",
                  qPrintable(key.name), rows, scanned, held, seconds(t));
    }

    t.restart();
    // The filter compares without regard to case, so "CATEGORY 000" finds the tenth of the
    // locations put there above: 10,000 of 100,000.
    const size_t inOne =
        locations
            .readAll(KeyRange{
                QStringLiteral("K_Description"), 0,
                Filter::equalsCaseBlind(LocationRecord::table(), QStringLiteral("Category"),
                                        QStringLiteral("CATEGORY 000"))})
            .size();
    std::printf("one category (filter) in K_Description order: %zu records: %.3f s\n", inOne,
                seconds(t));

    // Just the field that K_Category looks up is filled in. The record found is kept as "was",
    // because the update needs the old name beside the new one.
    CategoryRecord probe;
    probe.Category = QStringLiteral("Category 000");
    auto was = *rel.categories().fetch(QStringLiteral("K_Category"), probe);
    CategoryRecord renamed = was;
    renamed.Category = QStringLiteral("Renamed category");
    t.restart();
    // The update goes through the relations and not through the categories file alone, so the time
    // includes the locations that hold the old name.
    const bool ok = rel.update(renamed, was);
    std::printf("rename of a category holding %d locations: %.3f s (%s)\n", total / 10, seconds(t),
                ok ? "ok" : "failed");
  }
  {
    // A new storage on the files closed above, so this open has the keys to check, as the first
    // open of a program does.
    Storage storage(options);
    LocationsFile locations(storage, messages);
    QElapsedTimer t;
    t.start();
    locations.open();
    std::printf("first open of the data file with %lld locations (key check): %.3f s\n",
                static_cast<long long>(locations.records()), seconds(t));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes. The peak is that of the whole process, so it includes the
  // list of records built for the inserts.
  std::printf("peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
  return 0;
}
