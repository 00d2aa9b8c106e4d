// Measures the locations browser over N locations (100,000 and 1,000,000 when
// none is given, each in a process of its own), without a display (the
// offscreen platform): opening, switching each tab, a heading's order over a
// field without a key, queries of about 1% of the rows (and a tab under one),
// each to its first screen and to its exact count (the full order built on the
// list's own thread), with the longest time the window's event loop was held
// meanwhile; then the locator jumping to a letter, scrolling to the end, a
// change notice, and the memory the window's model holds.
//   browser_bench [N [FOLDER]]
// With a FOLDER, the table is made there once and used again by later runs of the same N.
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>

#include "BenchSupport.h"
#include "data/CategoryRelations.h"
#include "data/Program.h"
#include "fakes/FakeWindowServices.h"
#include "locations/widgets/LocationBrowser.h"
#include "locations/widgets/LocationListModel.h"
#include "ui/QueryAsker.h"
#include "ui/WindowSession.h"

using namespace bv;
using namespace bv::bench;

namespace {
double ms(QElapsedTimer& t) {
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Resident memory now, in MB.
double residentMb() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> parts = f.readAll().split(' ');
  return parts.size() > 1 ? parts[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Runs an operation of the browser: the time to its first screen (the call and the events it
// posted), to the exact count of its full order, and the longest the event loop was held.
void measure(LocationBrowser& b, const char* what, const std::function<void()>& operation) {
  QElapsedTimer t, held;
  t.start();
  operation();
  settle();
  double first = ms(t);
  double longest = first;
  // A first read too long for the window comes from the builder's thread: the first screen
  // is there when the list has rows (or none are found).
  bool shown = b.model()->rowCount() > 0;
  int firstRows = b.model()->rowCount();
  while (b.model()->counting()) {
    held.start();
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    longest = qMax(longest, ms(held));
    if (!shown && b.model()->rowCount() > 0) {
      shown = true;
      first = ms(t);
      firstRows = b.model()->rowCount();
    }
    QThread::usleep(200);
  }
  if (!shown) first = ms(t);
  settle();
  std::printf(
      "%-52s first screen %6.1f ms (%3d rows), exact count %7.1f ms (%7d rows), longest hold "
      "%6.1f ms\n",
      what, first, firstRows, ms(t), b.model()->rowCount(), longest);
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc < 2) {  // each size in a process of its own, so that each peak memory is its own
    int status = 0;
    for (const char* n : {"100000", "1000000"}) {
      std::printf("== %s locations\n", n);
      std::fflush(stdout);
      QProcess p;
      p.setProcessChannelMode(QProcess::ForwardedChannels);
      p.start(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(n)});
      p.waitForFinished(-1);
      status |= p.exitCode();
    }
    return status;
  }
  QApplication app(argc, argv);
  const int total = std::atoi(argv[1]);
  const int categories = 100;
  QTemporaryDir temporary;
  const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
  const QString made = folder + QStringLiteral("/browser_bench-%1").arg(total);
  QuietMessages messages;
  const QString passphrase = QStringLiteral("bench-owner-passphrase-0123456789ab");
  if (!QFile::exists(made)) {
    QDir().mkpath(folder);
    Storage storage(StorageOptions{folder, passphrase, 10000});
    CategoryRelations rel(storage, messages);
    rel.open();
    for (int c = 0; c < categories; ++c) {
      CategoryRecord cat{QStringLiteral("Category %1").arg(c, 3, 10, QLatin1Char('0')), 0, {}};
      rel.categories().insert(cat);
    }
    LocationsFile& locations = rel.locations();
    QElapsedTimer t;
    t.start();
    locations.beginBatch();
    for (int i = 0; i < total; ++i) {
      LocationRecord r;
      r.Location =
          QStringLiteral("https://www.site%1.example.com/path/page%2.html").arg(i).arg(i % 97);
      const int n = (i * 7919) % total;
      r.Description =
          QStringLiteral("%1 description of site number %2").arg(QChar(u'a' + n % 26)).arg(n);
      r.Category = QStringLiteral("category %1").arg(i % categories, 3, 10, QLatin1Char('0'));
      r.Rating = i % 11;
      r.Keyword = i % 3 ? QStringLiteral("https") : QStringLiteral("http");
      r.Comments = QStringLiteral("comment %1").arg((i * 31) % total);
      locations.tryInsert(r);
    }
    locations.flushBatch();
    std::printf("made %d locations in %.0f ms\n", total, ms(t));
    if (argc > 2) QFile(made).open(QIODevice::WriteOnly);
  }

  Program program(messages, ProgramPaths{folder, folder}, passphrase);
  test::FakeWindowServices services;
  WindowSession session(program, services.windowServices());
  {
    // The store's cache warms up with a first open, so that the model's own share is measured.
    LocationsFile warm(program.storage(), program.messages());
    warm.open();
    warm.records();
  }
  const double before = residentMb();
  LocationBrowser* browser = nullptr;
  {
    QElapsedTimer t;
    t.start();
    browser = new LocationBrowser(session, LocationServices{}, nullptr);
    browser->resize(1000, 700);
    browser->show();
    settle();
    const double first = ms(t);
    while (browser->model()->counting()) QApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("%-58s first screen %7.1f ms, exact count %7.1f ms (%d rows)\n", "open", first,
                ms(t), browser->model()->rowCount());
  }

  const char* tabs[] = {"Location", "Category", "Rating", "Keyword", "Description"};
  for (int i = 0; i < 5; ++i) {
    const int tab = (i + 1) % 5;
    measure(*browser,
            qPrintable(QStringLiteral("switch to the %1 tab").arg(QLatin1String(tabs[i]))),
            [&] { browser->tabs()->setCurrentIndex(tab); });
  }
  measure(*browser, "order by the Comments heading (no key)", [&] { browser->sortByColumn(8); });
  measure(*browser, "back to the Description tab", [&] {
    browser->tabs()->setCurrentIndex(1);
    browser->tabs()->setCurrentIndex(0);
  });

  for (const char* letter : {"m", "z", "b"}) {
    QElapsedTimer t;
    t.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromLatin1(letter));
    QApplication::sendEvent(browser->list(), &press);
    settle();
    std::printf("locator jump to \"%s\" (row %d): %.1f ms\n", letter,
                browser->list()->currentIndex().row(), ms(t));
  }

  QElapsedTimer t;
  t.start();
  QScrollBar* bar = browser->list()->verticalScrollBar();
  for (int step = 0; step <= 100; ++step) {
    bar->setValue(bar->maximum() * step / 100);
    settle();
  }
  std::printf("scroll through the list in 100 steps: %.1f ms (%.2f ms a step)\n", ms(t),
              ms(t) / 101);

  // A change that moves nothing (a visit) and one that does (a new description).
  LocationsFile locations(program.storage(), program.messages());
  locations.open();
  auto shown = browser->model()->record(browser->list()->currentIndex().row());
  if (shown) {
    shown->LastVisit = 73000;
    locations.update(*shown);
    measure(*browser, "change notice, row updated in place", [] {});
    shown->Description = QStringLiteral("moved description");
    locations.update(*shown);
    measure(*browser, "change notice, a new order keeping the highlight", [] {});
  }
  locations.close();

  // Queries of about 1% of the rows: an exact text (no key serves it), a
  // CONTAINS and two conditions, each applied through "&Query", then a tab
  // switched under one; and, for the worst case, one that keeps every row.
  QString nextQuery;
  browser->setQueryAsker([&nextQuery](QWidget*, const QString&) {
    return QueryAnswer{true, nextQuery};
  });
  for (const char* q :
       {"Rating >= 0", "Category = 'category 042'", "Location CONTAINS 'PAGE42.HTML'",
        "URL:Rating = 4 AND Comments BEGINS WITH 'comment 1'"}) {
    nextQuery = QString::fromLatin1(q);
    measure(*browser, qPrintable(QStringLiteral("query %1").arg(QLatin1String(q))),
            [&] { browser->query(); });
  }
  measure(*browser, "switch to the Rating tab under the query",
          [&] { browser->tabs()->setCurrentIndex(3); });
  measure(*browser, "reset the query", [&] { browser->resetQuery(); });

  // The search field: words typed a key at a time (each key a new search), on the
  // Description tab, then under a query and on the Category tab.
  browser->tabs()->setCurrentIndex(0);
  settle();
  while (browser->model()->counting()) QApplication::processEvents(QEventLoop::AllEvents, 5);
  auto typeWords = [&](const QString& words) {
    for (qsizetype k = 1; k <= words.size(); ++k) {
      const QString typed = words.left(k);
      if (typed.endsWith(QLatin1Char(' '))) continue;  // a space changes no search
      measure(*browser, qPrintable(QStringLiteral("search \"%1\"").arg(typed)),
              [&] { browser->searchField()->setText(typed); });
    }
  };
  typeWords(QStringLiteral("page42 html"));
  browser->searchField()->clear();
  settle();
  typeWords(QStringLiteral("site number 4242"));
  measure(*browser, "search \"description\" (every row)",
          [&] { browser->searchField()->setText(QStringLiteral("description")); });
  measure(*browser, "search \"\\\"comment 1234\\\"\" (a phrase)",
          [&] { browser->searchField()->setText(QStringLiteral("\"comment 1234\"")); });
  measure(*browser, "search \"page42 -https\" (an exclusion)",
          [&] { browser->searchField()->setText(QStringLiteral("page42 -https")); });
  nextQuery = QStringLiteral("Rating >= 5");
  measure(*browser, "search \"page42\" under the query Rating >= 5", [&] {
    browser->searchField()->setText(QStringLiteral("page42"));
    browser->query();
  });
  browser->resetQuery();
  measure(*browser, "search \"page42\" on the Rating tab",
          [&] { browser->tabs()->setCurrentIndex(3); });
  measure(*browser, "clear the search (Esc)", [&] { browser->searchField()->clear(); });

  std::printf("store page reads: %d\n", browser->model()->pageReads());
  std::printf("memory of the window and its model beyond the store: %.1f MB\n",
              residentMb() - before);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory of the process: %.1f MB\n", usage.ru_maxrss / 1024.0);
  browser->close();
  delete browser;
  return 0;
}
