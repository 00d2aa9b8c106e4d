#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "LocationsWindowFixture.h"
#include "fakes/FakeDesktopWindows.h"
#include "fakes/FixedClock.h"
#include "fakes/RecordingServices.h"
#include "locations/widgets/LocationBrowser.h"
#include "locations/widgets/NewLocationWizard.h"

namespace bv {
namespace {

using test::FakeDesktopWindows;
using Page = NewLocationWizard::Page;

class NewLocationWizardTest : public test::LocationsWindowFixture {
 protected:
  NewLocationWizardTest() { addCategory("News"); }

  std::unique_ptr<NewLocationWizard> wizard() {
    auto w = std::make_unique<NewLocationWizard>(*session, desktop);
    w->show();
    return w;
  }
  static QString text(const NewLocationWizard* w, const QString& entry) {
    return find<QLineEdit>(w, entry)->text();
  }
  static QPushButton* button(const NewLocationWizard* w, const QString& name) {
    return find<QPushButton>(w, name);
  }
  // Types into an entry and leaves it, as the user does.
  static void typeAndLeave(QLineEdit* entry, const QString& text) {
    entry->setText(text);
    entry->setModified(true);
    emit entry->editingFinished();
  }
  static QLineEdit* categoryEntry(const NewLocationWizard* w) {
    return find<QComboBox>(w, "Category")->lineEdit();
  }
  // "&Back", "&Next", "&Finish" as "BNF" with a letter for each one enabled, "*" after the
  // default one.
  static std::string buttons(const NewLocationWizard* w) {
    std::string out;
    for (const char* name : {"BackButton", "NextButton", "FinishButton"}) {
      auto* b = button(w, name);
      out += b->isEnabled() ? name[0] : '-';
      if (b->isDefault()) out += '*';
    }
    return out;
  }

  FakeDesktopWindows desktop;
};

TEST_F(NewLocationWizardTest, OneBrowserWindowOpensOnGeneralWithItsAddressAndTitle) {
  desktop.window("Example Domain - Browser", {"Back", "http://one.example/", "Reload"});
  auto w = wizard();
  EXPECT_EQ(desktop.surveys, 1);
  EXPECT_EQ(w->windowTitle(), "New Location");
  EXPECT_TRUE(w->pageHidden(Page::PickPage));
  EXPECT_EQ(w->page(), Page::GeneralPage);
  EXPECT_EQ(text(w.get(), "Location"), "http://one.example/");
  EXPECT_EQ(text(w.get(), "Description"), "Example Domain - Browser");
  EXPECT_EQ(text(w.get(), "Keyword"), "");
  EXPECT_EQ(buttons(w.get()), "-N*F");  // the pick page is skipped: nothing to go back to

  // The category must be there before "&Next" goes on.
  messages.expect("Field contents error");
  w->next();
  EXPECT_EQ(messages.lastText(), "The value of Category must be found in the Categories file.");
  EXPECT_EQ(w->page(), Page::GeneralPage);
  EXPECT_EQ(buttons(w.get()), "--*F");
  typeAndLeave(categoryEntry(w.get()), "News");
  EXPECT_EQ(buttons(w.get()), "-N*F");
  w->next();
  EXPECT_EQ(w->page(), Page::SiteInfoPage);
  EXPECT_EQ(buttons(w.get()), "B-F*");
  w->back();
  EXPECT_EQ(w->page(), Page::GeneralPage);
  w->back();
  EXPECT_EQ(w->page(), Page::GeneralPage);
}

TEST_F(NewLocationWizardTest, TwoWindowsAreOfferedInOrderOfTheirAddresses) {
  desktop.window("Zebra - Browser", {"https://zebra.example/"})
      .window("Apple - Browser", {"https://apple.example/"});
  auto w = wizard();
  EXPECT_EQ(w->page(), Page::PickPage);
  EXPECT_EQ(buttons(w.get()), "-N*F");
  auto* list = find<QTreeWidget>(w.get(), "PickList");
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->headerItem()->text(0), "Browser Window");
  EXPECT_EQ(list->headerItem()->text(1), "URL");
  EXPECT_EQ(list->topLevelItem(0)->text(1), "https://apple.example/");
  EXPECT_EQ(list->topLevelItem(0)->text(0), "Apple - Browser");
  EXPECT_EQ(list->topLevelItem(1)->text(1), "https://zebra.example/");
  EXPECT_EQ(text(w.get(), "Location"), "");

  // "&Next" copies the highlighted entry, again after "&Back", over what was typed.
  list->setCurrentItem(list->topLevelItem(1));
  w->next();
  EXPECT_EQ(w->page(), Page::GeneralPage);
  EXPECT_EQ(buttons(w.get()), "BN*F");
  EXPECT_EQ(text(w.get(), "Location"), "https://zebra.example/");
  EXPECT_EQ(text(w.get(), "Description"), "Zebra - Browser");
  find<QLineEdit>(w.get(), "Location")->setText("typed");
  w->back();
  EXPECT_EQ(w->page(), Page::PickPage);
  w->next();
  EXPECT_EQ(text(w.get(), "Location"), "https://zebra.example/");
}

TEST_F(NewLocationWizardTest, FinishFillsTheKeywordFromTheSchemeAndAddsTheLocation) {
  desktop.window(QString(130, 'T'), {"http://finish.example/"});
  auto w = wizard();
  EXPECT_EQ(text(w.get(), "Description"), QString(100, 'T'));  // the entry takes 100
  categoryEntry(w.get())->setText("News");
  w->finish();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->response(), Response::Completed);
  const auto stored = locations();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Location, "http://finish.example/");
  EXPECT_EQ(stored[0].Description, QString(100, 'T'));
  EXPECT_EQ(stored[0].Category, "News");
  EXPECT_EQ(stored[0].Keyword, "http");
}

TEST_F(NewLocationWizardTest, ATypedKeywordStaysAndLeavingTheLocationFillsAnEmptyOne) {
  auto w = wizard();  // nothing captured: an empty location
  EXPECT_EQ(w->page(), Page::GeneralPage);
  EXPECT_EQ(text(w.get(), "Location"), "");
  categoryEntry(w.get())->setText("News");
  typeAndLeave(find<QLineEdit>(w.get(), "Location"), "ftp://files.example/");
  EXPECT_EQ(text(w.get(), "Keyword"), "ftp");
  find<QLineEdit>(w.get(), "Keyword")->setText("mine");
  typeAndLeave(find<QLineEdit>(w.get(), "Location"), "gopher://hole.example/");
  w->finish();
  ASSERT_EQ(locations().size(), 1u);
  EXPECT_EQ(locations()[0].Keyword, "mine");
}

TEST_F(NewLocationWizardTest, AMissingCategoryStopsFinishAndEveryAcceptedControl) {
  desktop.window("Page", {"http://missing.example/"});
  auto w = wizard();
  // Any control left after a change checks the category first.
  messages.expect("Field contents error");
  typeAndLeave(find<QLineEdit>(w.get(), "Description"), "Changed");
  EXPECT_EQ(buttons(w.get()), "--*F");
  messages.expect("Field contents error");
  typeAndLeave(categoryEntry(w.get()), "Nowhere");
  messages.expect("Field contents error");
  w->finish();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->page(), Page::GeneralPage);
  EXPECT_TRUE(locations().empty());

  // From the last page too, "&Finish" brings the category into view.
  typeAndLeave(categoryEntry(w.get()), "News");
  w->next();
  categoryEntry(w.get())->setText("Gone");
  messages.expect("Field contents error");
  w->finish();
  EXPECT_EQ(w->page(), Page::GeneralPage);
  EXPECT_TRUE(locations().empty());
}

TEST_F(NewLocationWizardTest, ADuplicateAddressKeepsTheWizardOpen) {
  addLocation("http://twice.example/", "News");
  desktop.window("Twice", {"http://twice.example/"});
  auto w = wizard();
  categoryEntry(w.get())->setText("News");
  messages.expect("Duplicate Key Error");
  w->finish();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(locations().size(), 1u);
}

TEST_F(NewLocationWizardTest, CancelAfterEditingClosesWithoutAQuestion) {
  desktop.window("Page", {"http://cancel.example/"});
  auto w = wizard();
  categoryEntry(w.get())->setText("News");
  find<QLineEdit>(w.get(), "Keyword")->setText("edited");
  click(w.get(), "CancelButton");
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->response(), Response::Cancelled);
  EXPECT_TRUE(locations().empty());
}

TEST_F(NewLocationWizardTest, SaysHowToLetItSeeBrowserWindowsOnlyWhenBlind) {
  for (bool blind : {true, false}) {
    desktop.desktop.accessibilityOn = !blind;
    auto w = wizard();
    auto* hint = w->findChild<QLabel*>("CaptureHint");
    EXPECT_EQ(hint != nullptr, blind);
    if (hint) {
      EXPECT_EQ(hint->text(), kCaptureBlindHint);
    }
  }
}

TEST_F(NewLocationWizardTest, TheBrowsersGetUrlRunsTheWizardOverIt) {
  QStringList runs;
  LocationServices services;
  services.getUrl = [&](QWidget* over) { runs << over->windowTitle(); };
  LocationBrowser browser(*session, services, nullptr);
  QAction* tool = browser.commandAction(LocationBrowser::Command::GetUrl);
  ASSERT_TRUE(tool);
  EXPECT_TRUE(tool->isEnabled());
  tool->trigger();
  for (QAction* a : browser.popupMenu()->actions())
    if (a->text() == "Get current URL from browser") a->trigger();
  EXPECT_EQ(runs.join(", ").toStdString(), "Browse Locations, Browse Locations");
}

}  // namespace
}  // namespace bv
