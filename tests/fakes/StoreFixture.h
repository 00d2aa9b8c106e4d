/*
 * Gives each test a store in a temporary folder, with helpers that add and read records through a
 * file object local to the call. Messages raised on the way go to the scripted service, so one
 * that a test did not script fails it there.
 */
#pragma once
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "data/CategoryRelations.h"
#include "data/FileManager.h"
#include "fakes/ScriptedMessages.h"

namespace bv::test {

inline const QString kTestPassphrase = QStringLiteral("test-owner-passphrase-of-34-chars!");

// A fresh working folder with a store on it and a scripted message service.
class StoreFixture : public ::testing::Test {
 protected:
  StoreFixture() { storage = makeStorage(); }
  // A further call gives another Storage on the same folder, as a second user of the files or one
  // with another passphrase.
  std::unique_ptr<Storage> makeStorage(int lockRecoveryMs = 300,
                                       QString passphrase = kTestPassphrase) {
    return std::make_unique<Storage>(StorageOptions{folder.path(), passphrase, lockRecoveryMs});
  }
  QString path(const QString& name) const { return folder.filePath(name); }

  bool addCategory(const QString& name, const QString& description = {}) {
    CategoriesFile f(*storage, messages);
    f.open();
    CategoryRecord c;
    c.Category = name;
    c.Description = description;
    return f.insert(c);
  }
  bool addLocation(const QString& url, const QString& category, const QString& description = {}) {
    LocationsFile f(*storage, messages);
    f.open();
    LocationRecord r;
    r.Location = url;
    r.Category = category;
    r.Description = description;
    return f.insert(r);
  }

  // The categories' names in key order.
  QStringList categoryNames() {
    CategoriesFile f(*storage, messages);
    f.open();
    QStringList names;
    for (const auto& c : f.readAll(KeyRange{QStringLiteral("K_Category")})) names << c.Category;
    return names;
  }

  // Declared first so that it is destroyed last: the store goes before the messages and the folder
  // under it.
  QTemporaryDir folder;
  ScriptedMessages messages;
  std::unique_ptr<Storage> storage;
};

}  // namespace bv::test
