// "&Validate All Links": the question first, then the run in its process window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

#include "data/DayDate.h"
#include "fakes/LinkServer.h"
#include "fakes/SessionFixture.h"
#include "ui/ProgressWindow.h"
#include "validator/widgets/ValidateAllLinks.h"

using namespace bv;
using namespace bv::test;

namespace {

class ValidateAllLinksTest : public SessionFixture {
 protected:
  ValidateAllLinksTest() {
    server.holdMs = 400;
    CategoriesFile categories(program->storage(), messages);
    categories.open();
    CategoryRecord c;
    c.Category = QStringLiteral("Links");
    categories.insert(c);
    LocationsFile f(program->storage(), messages);
    f.open();
    for (const QString& path : {QStringLiteral("/hold"), QStringLiteral("/404")}) {
      LocationRecord r;
      r.Location = server.url(path);
      r.Category = QStringLiteral("Links");
      f.insert(r);
    }
  }
  std::vector<LocationRecord> locations() {
    LocationsFile f(program->storage(), messages);
    f.open();
    return f.readAll(KeyRange{QStringLiteral("K_Location")});
  }
  LinkServer server;
};

TEST_F(ValidateAllLinksTest, NoToTheQuestionTestsNothing) {
  messages.answer(Button::No);
  ValidateAllLinks(*session);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.lastTitle(), QStringLiteral("Import from IE"));
  EXPECT_EQ(messages.shown[0].defaultButton, Button::No);
  EXPECT_EQ(server.requests(), 0);
  for (const auto& r : locations()) EXPECT_EQ(r.LastValidated, 0);
}

TEST_F(ValidateAllLinksTest, YesMarksEachLocationAndTellsTheBrowsers) {
  messages.answer(Button::Yes);
  QCoreApplication::processEvents();  // the notices of the fixture's own adds
  QSignalSpy changed(program.get(), &Program::LocationsChanged);
  QStringList captions, titles;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<ProgressWindow*>(w); p && p->isVisible()) {
        if (!titles.contains(p->windowTitle())) titles << p->windowTitle();
        for (QLabel* l : p->findChildren<QLabel*>())
          if (l->isVisible() && !captions.contains(l->text())) captions << l->text();
      }
  });
  poll.start(5);
  ValidateAllLinks(*session);
  const auto rows = locations();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Location, server.url("/404"));
  EXPECT_EQ(rows[0].Validated, 2);
  EXPECT_EQ(rows[1].Validated, 1);
  for (const auto& r : rows) EXPECT_EQ(r.LastValidated, today());
  // The results are written in a transaction or a few; each is announced.
  EXPECT_GE(changed.count(), 1);
  EXPECT_EQ(captions, QStringList{"Testing All Links"});
  EXPECT_TRUE(titles.contains("Testing Link 1 of 2")) << titles.join(", ").toStdString();
}

}  // namespace
