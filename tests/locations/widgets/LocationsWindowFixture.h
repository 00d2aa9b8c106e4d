#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "data/FileManager.h"
#include "data/Program.h"
#include "fakes/FakeWindowServices.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/StoreFixture.h"
#include "ui/WindowSession.h"

namespace bv::test {

// A fresh Program on an empty working folder and its window session over fake services, with
// helpers to fill and read the tables and to drive dialogs that run modally.
class LocationsWindowFixture : public ::testing::Test, protected FakeWindowServices {
 protected:
  LocationsWindowFixture()
      : program(std::make_unique<Program>(messages, ProgramPaths{folder.path(), folder.path()},
                                          kTestPassphrase, 300)),
        session(std::make_unique<WindowSession>(*program, windowServices())) {}

  CategoryRecord addCategory(const QString& name, const QString& description = {}) {
    CategoriesFile f(program->storage(), messages);
    f.open();
    CategoryRecord c;
    c.Category = name;
    c.Description = description;
    EXPECT_TRUE(f.insert(c)) << name.toStdString();
    f.close();
    return c;
  }
  LocationRecord addLocation(LocationRecord r) {
    LocationsFile f(program->storage(), messages);
    f.open();
    EXPECT_TRUE(f.insert(r)) << r.Location.toStdString();
    f.close();
    return r;
  }
  LocationRecord addLocation(const QString& url, const QString& category,
                             const QString& description = {}) {
    LocationRecord r;
    r.Location = url;
    r.Category = category;
    r.Description = description;
    return addLocation(r);
  }
  CatHTMLRecord addFragment(const QString& category, const QString& type, const QString& text) {
    CatHTMLFile f(program->storage(), messages);
    f.open();
    CatHTMLRecord r{category, type, text};
    EXPECT_TRUE(f.insert(r));
    f.close();
    return r;
  }

  // The key names the order in which the rows come back, and R selects the file they are read
  // from.
  template <class R>
  std::vector<R> all(const QString& key) {
    FileManager<R> f(program->storage(), messages);
    f.open();
    auto rows = f.readAll(KeyRange{key});
    f.close();
    return rows;
  }
  QStringList categoryNames() {
    QStringList names;
    for (const auto& c : all<CategoryRecord>("K_Category")) names << c.Category;
    return names;
  }
  std::vector<LocationRecord> locations() { return all<LocationRecord>("K_Location"); }
  std::vector<CatHTMLRecord> fragments() { return all<CatHTMLRecord>("KeyCategoryHTML"); }

  // A missing child is recorded as a failure but the test goes on, so the result can be null;
  // click tests for that before it uses the button.
  template <class W = QWidget>
  static W* find(const QObject* parent, const QString& name) {
    W* w = parent->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  static void click(const QObject* parent, const QString& buttonName) {
    if (auto* b = find<QAbstractButton>(parent, buttonName)) b->click();
  }

  // Acts on the next modal window of type T once its exec() is running; the
  // action must close it. A window that never comes fails the test.
  template <class T>
  void whenModal(std::function<void(T*)> act) {
    // The timer has no parent and disposes of itself in its handler. It looks for the window every
    // 5 ms and gives up after 5000 ms.
    auto* timer = new QTimer;
    timer->setInterval(5);
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, act] {
      auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
      if (!w && !deadline.hasExpired()) return;
      // Stopped before act runs, since act may enter an event loop in which a further tick would
      // call it again.
      timer->stop();
      timer->deleteLater();
      if (w)
        act(w);
      else
        ADD_FAILURE() << "no modal " << T::staticMetaObject.className();
    });
    timer->start();
  }

  QTemporaryDir folder;
  ScriptedMessages messages;
  std::unique_ptr<Program> program;
  std::unique_ptr<WindowSession> session;
};

}  // namespace bv::test
