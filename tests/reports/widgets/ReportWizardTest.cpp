// The report wizard from its dialog to its preview: the query question, the
// query dialog's answer, the run's "Cancel" with its two questions, and the
// fixed reports' preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "data/FileManager.h"
#include "fakes/SessionFixture.h"
#include "reports/widgets/LocationReportWizard.h"
#include "reports/widgets/ReportRuns.h"
#include "reports/widgets/ReportWizardDialog.h"

namespace bv::test {
namespace {

class ReportWizardTest : public SessionFixture {
 protected:
  void addLocations(int count) {
    CategoriesFile categories(program->storage(), messages);
    categories.open();
    CategoryRecord c{QStringLiteral("News"), 0, {}, 0};
    categories.insert(c);
    LocationsFile locations(program->storage(), messages);
    locations.open();
    locations.beginBatch();
    for (int i = 0; i < count; ++i) {
      LocationRecord r;
      r.Location = QStringLiteral("https://site%1.example/").arg(i, 5, 10, QLatin1Char('0'));
      r.Description = QStringLiteral("Site %1").arg(i);
      r.Category = c.Category;
      r.Rating = i % 11;
      locations.insert(r);
    }
    ASSERT_TRUE(locations.flushBatch());
  }

  // The wizard's dialog, when it opens, gets these fields and the order, and finishes.
  void chooseWhenAsked(const QStringList& labels, const QString& order) {
    QTimer::singleShot(0, [labels, order] {
      auto* d = qobject_cast<ReportWizardDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      for (const QString& l : labels) d->pick(l);
      d->next();
      d->setOrder(order);
      d->finish();
    });
  }

  // Starts the wizard; the query dialog answers `query` (nullopt: it is cancelled).
  ReportRun* start(std::optional<QString> query = std::nullopt) {
    const QueryAsker asker = [query](QWidget*, const QString&) {
      return QueryAnswer{query.has_value(), query.value_or(QString())};
    };
    return LocationReportWizard(*session, asker, nullptr, nullptr);
  }

  // Waits for the run's end: its preview, or null. The run goes with its window once it has
  // ended, so the number of records it printed is read when it ends (`printed`).
  static QPrintPreviewDialog* previewOf(ReportRun* run, int* printed = nullptr) {
    QPointer<QPrintPreviewDialog> preview;
    bool ended = false;
    QObject::connect(run, &ReportRun::ended, [&, run](QPrintPreviewDialog* p) {
      preview = p;
      ended = true;
      if (printed) *printed = run->recordsPrinted();
    });
    for (int i = 0; i < 3000 && !ended; ++i) QTest::qWait(5);
    EXPECT_TRUE(ended);
    return preview;
  }
  static int pagesShown(QPrintPreviewDialog* preview) {
    auto* widget = preview->findChild<QPrintPreviewWidget*>();
    return widget ? widget->pageCount() : -1;
  }
  // Cancels the run once its first records are laid out, with the questions answered.
  static void cancelWhenPrinting(ReportRun* run) {
    while (run->recordsPrinted() == 0) QCoreApplication::processEvents();
    run->progressWindow()->reject();
  }
  // Starts the wizard, cancels it once it prints, and waits for its end (the questions are
  // scripted by the test): the preview, or null, and the records it printed.
  QPrintPreviewDialog* cancelledRunPreview(int& printed) {
    ReportRun* run = start();
    EXPECT_NE(run, nullptr);
    if (!run) return nullptr;
    cancelWhenPrinting(run);
    return previewOf(run, &printed);
  }
};

TEST_F(ReportWizardTest, TheFieldsAreListedByLabelAndPrintInTheOrderPicked) {
  ReportWizardDialog d(*session);
  QStringList labels;
  for (int i = 0; i < d.availableList()->count(); ++i) labels << d.availableList()->item(i)->text();
  EXPECT_EQ(labels.join(','),
            "Category,Comments,Custom 1,Custom 2,Custom 3,Description,Keyword,Last Validated,"
            "Last Visit,Location,Moved To,Password,Rating,User Name,Validated");
  d.pick("Rating");
  d.pick("Location");
  d.pick("Comments");
  d.chosenList()->setCurrentRow(0);
  d.remove();  // Rating goes back to its place among the labels
  EXPECT_EQ(d.availableList()->item(10)->text(), "Rating");
  d.next();
  d.setOrder("Category then Location");
  const ReportDesign design = d.design();
  ASSERT_EQ(design.fields.size(), 2u);
  EXPECT_EQ(design.fields[0].field, "Location");
  EXPECT_EQ(design.fields[1].field, "Comments");
  EXPECT_EQ(design.order.key, "K_CategoryLocation");
}

TEST_F(ReportWizardTest, NoToTheQueryQuestionPrintsEveryLocation) {
  addLocations(60);
  chooseWhenAsked({"Location", "Rating"}, "Rating");
  messages.expect("Query Wizard", Button::No);
  ReportRun* run = start();
  ASSERT_NE(run, nullptr);
  int printed = 0;
  QPrintPreviewDialog* preview = previewOf(run, &printed);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->windowTitle(), "Report Preview");
  EXPECT_EQ(printed, 60);
  EXPECT_EQ(pagesShown(preview), 2);
  preview->close();
}

TEST_F(ReportWizardTest, AQueryThatNoLocationPassesEndsWithNothingToPreview) {
  addLocations(30);
  chooseWhenAsked({"Location"}, "Site Location");
  messages.expect("Query Wizard", Button::Yes);
  messages.expect("NOTE...");
  ReportRun* run = start(QStringLiteral("Rating > 50"));
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(previewOf(run), nullptr);
  EXPECT_EQ(messages.lastText(), "Nothing to Preview.");
}

TEST_F(ReportWizardTest, CancelYesYesShowsThePagesMadeSoFar) {
  addLocations(3000);
  chooseWhenAsked({"Location", "Description"}, "Site Description");
  messages.expect("Query Wizard", Button::No);
  messages.expect("Question", Button::Yes);  // cancel the report?
  messages.expect("Question", Button::Yes);  // preview what is made?
  int printed = 0;
  QPrintPreviewDialog* preview = cancelledRunPreview(printed);
  ASSERT_NE(preview, nullptr);
  EXPECT_LT(printed, 3000);
  EXPECT_GE(pagesShown(preview), 1);
  EXPECT_EQ(messages.shown[2].text,
            "Report Cancellation Requested!\n\nPreview Report generated so far?");
  preview->close();
}

TEST_F(ReportWizardTest, CancelYesCancelGoesOnWithTheRun) {
  addLocations(3000);
  chooseWhenAsked({"Location"}, "Site Location");
  messages.expect("Query Wizard", Button::No);
  messages.expect("Question", Button::Yes);
  messages.expect("Question", Button::Cancel);
  int printed = 0;
  QPrintPreviewDialog* preview = cancelledRunPreview(printed);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(printed, 3000);
  preview->close();
}

TEST_F(ReportWizardTest, AFixedReportOpensItsPreviewAndAnEmptyTableHasNothingToPrint) {
  messages.expect("NOTE...");
  ReportRun* empty = PrintFixedReport(*session, FixedReport::ByKeyword, nullptr, nullptr);
  EXPECT_EQ(empty->progressWindow()->windowTitle(), "Report Progress...");
  EXPECT_EQ(previewOf(empty), nullptr);
  EXPECT_EQ(messages.lastText(), "Nothing to Print.");
  addLocations(5);
  ReportRun* run = PrintFixedReport(*session, FixedReport::ByRating, nullptr, nullptr);
  QPrintPreviewDialog* preview = previewOf(run);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(pagesShown(preview), 1);
  preview->close();
}

}  // namespace
}  // namespace bv::test
