// The fixed reports' and the wizard's runs over the store.
#include "reports/ReportJobs.h"

#include <QElapsedTimer>
#include <QThread>

#include "data/FileManager.h"
#include "data/OpenOrCreateTable.h"
#include "reports/ReportFonts.h"

namespace bv {
namespace {

// Counts the pages that reach the sink, for the windows that watch the run.
class CountingSink final : public PageSink {
 public:
  CountingSink(PageSink& sink, std::atomic_int& count) : sink_(sink), count_(count) {}
  bool takePage(ReportPage&& page) override {
    // A page the sink refuses is not counted, and the false travels back through the composer's
    // add() or finish() to end the run.
    if (!sink_.takePage(std::move(page))) return false;
    ++count_;
    return true;
  }

 private:
  PageSink& sink_;
  std::atomic_int& count_;
};

// 42 gives "42% Completed": only %1 is replaced, the second percent sign stays as text.
QString percentText(int percent) {
  return QStringLiteral("%1% Completed").arg(percent);
}

}  // namespace

// Looks again every 10 ms while paused. Cancelling also ends the wait, so a paused run can be
// stopped without being resumed first.
bool ReportJob::goOn(const std::atomic_bool& cancelled) const {
  while (paused_ && !cancelled) QThread::msleep(10);
  return !cancelled;
}

JobResult FixedReportJob::run(JobProgress& progress, const std::atomic_bool& cancelled) {
  const ReportFonts fonts;
  CountingSink sink(sink_, pages_);
  PageComposer composer(fonts, sink, fixedReportHeader(fonts, report_));
  progress.setText(percentText(0));
  qint64 read = 0, total = 0;
  int shown = 0;
  // Both flags record why a scan's callback returned false: `!(stopped = true)` sets the flag and
  // yields the false that ends the scan, in one expression.
  bool stopped = false, refused = false;
  // After each record: the bar, and the percentage when it changed.
  auto advance = [&] {
    ++read;
    ++printed_;
    // Whole percent, rounded down: of 300 records, the second gives 200 / 300 = 0 and the third 1.
    // The total is taken before the scan, hence the cap at 100; a total of 0 must not be divided
    // by.
    const int percent = total > 0 ? static_cast<int>(qMin<qint64>(100, read * 100 / total)) : 100;
    if (percent != shown) progress.setText(percentText(shown = percent));
    progress.setProgress(read, total);
  };
  bool readFailed = false;
  QString readError;
  const QString key = factsOf(report_).key;
  if (report_ == FixedReport::Categories) {
    CategoriesFile categories(storage(), messages());
    if (categories.open() != kOpened) return JobResult::failed(categories.lastError());
    total = categories.records();
    categories.scan(KeyRange{key}, nullptr, [&](CategoryRecord&& c) {
      if (!goOn(cancelled)) return !(stopped = true);
      if (!composer.add(categoryDetail(fonts, c.Category, c.Description))) return !(refused = true);
      advance();
      return true;
    });
    // Copied out here because the table object ends with this block, while the outcome is judged
    // after it.
    readFailed = categories.readFailed();
    readError = categories.lastError();
  } else {
    LocationsFile locations(storage(), messages());
    if (locations.open() != kOpened) return JobResult::failed(locations.lastError());
    total = locations.records();
    // The order here fixes the indexes used on the row below: 0 to 3 are texts, 4 is the rating.
    static const QStringList kFields{QStringLiteral("Location"), QStringLiteral("Description"),
                                     QStringLiteral("Category"), QStringLiteral("Keyword"),
                                     QStringLiteral("Rating")};
    locations.scanFields(KeyRange{key}, nullptr, kFields, [&](const FieldRow& row) {
      if (!goOn(cancelled)) return !(stopped = true);
      const LocationLine line{QString::fromUtf8(row.text(0)), QString::fromUtf8(row.text(1)),
                              QString::fromUtf8(row.text(2)), QString::fromUtf8(row.text(3)),
                              static_cast<int>(row.number(4))};
      if (!composer.add(locationDetail(fonts, line))) return !(refused = true);
      advance();
      return true;
    });
    readFailed = locations.readFailed();
    readError = locations.lastError();
  }
  // A refusal comes first and skips finish(), as the sink takes no more pages.
  if (refused) return JobResult::failed(QStringLiteral("A page could not be written."));
  if (readFailed) return JobResult::failed(readError);  // shown as the read error
  // Comes before the test for `stopped`, so that a cancelled run still hands over its half-filled
  // page. If that page is refused, the run counts as failed, not cancelled.
  if (!composer.finish()) return JobResult::failed(QStringLiteral("A page could not be written."));
  if (stopped) return JobResult::cancelled();
  // With no records no page was ever opened, and the text is "0".
  return JobResult::done(QString::number(composer.pagesMade()));
}

JobResult WizardReportJob::run(JobProgress& progress, const std::atomic_bool& cancelled) {
  const ReportFonts fonts;
  CountingSink sink(sink_, pages_);
  const WizardLayout layout(fonts, choice_.fields);
  PageComposer composer(fonts, sink, layout.header(choice_.order.name, choice_.date));
  LocationsFile locations(storage(), messages());
  // The wizard opens the table through the program's own open routine, which
  // creates a missing file and ends the program when the table cannot be opened.
  openOrCreateTable(locations, true, false, OpenMode::ReadWrite, true);
  locations.setReportReadErrors(false);
  const qint64 total = locations.records();
  progress.setText(strings_.percentText);
  progress.setProgress(0, 100);
  const KeyRange range{choice_.order.key, 0, choice_.query};
  // The place to resume from: empty until the first full slice has been laid out.
  std::optional<LocationRecord> last;
  QElapsedTimer sinceText;
  bool refused = false;
  for (;;) {
    if (!goOn(cancelled)) {
      // The result is ignored: the run is reported as cancelled whether or not the last page was
      // taken.
      composer.finish();
      return JobResult::cancelled();
    }
    // One slice: the first records of the order, then those after the last one read.
    std::vector<LocationRecord> slice;
    if (!last) {
      locations.scan(range, nullptr, [&slice](LocationRecord&& r) {
        slice.push_back(std::move(r));
        // Tested after the record is added, so the scan ends with exactly kSlice records in hand.
        return slice.size() < static_cast<size_t>(kSlice);
      });
    } else {
      slice = locations.readPage(range, nullptr, *last, false, kSlice);
    }
    if (locations.readFailed()) {
      messages().show(msg::recordRetrievalError(locations.lastError(),
                                                storage().displayName(locations.table())));
      return JobResult::failed(locations.lastError());
    }
    for (const LocationRecord& r : slice) {
      if (!composer.add(layout.detail(r))) {
        refused = true;
        break;
      }
      ++printed_;
    }
    if (refused) break;
    // One reading of the atomic counter, so the text and the bar agree.
    const qint64 count = printed_;
    // The count after the first slice, then a few times a second.
    if (!slice.empty() && (!sinceText.isValid() || sinceText.elapsed() >= 100 ||
                           slice.size() < static_cast<size_t>(kSlice))) {
      progress.setText(strings_.recordsRead(count));
      sinceText.start();
    }
    // The total counts the whole table, but `count` only the records that passed the query: 25
    // printed of 200 gives 2600 / 200 = 13, and a narrow query ends well below 100.
    const qint64 percent = total > 0 ? qMin<qint64>(100, (count + 1) * 100 / total) : 100;
    progress.setProgress(percent, 100);
    // A short slice means the order is exhausted. With exactly 50 matches, a third and empty slice
    // ends the loop.
    if (slice.size() < static_cast<size_t>(kSlice)) break;
    // Safe to move from: the slice is full here, so back() exists, and its records are already
    // laid out.
    last = std::move(slice.back());
  }
  if (refused || !composer.finish())
    return JobResult::failed(QStringLiteral("A page could not be written."));
  return JobResult::done(QString::number(composer.pagesMade()));
}

}  // namespace bv
