#pragma once
// The store the validation tests start from: a category "Links" and, under it, locations on the
// test link server, each described by its path.
#include <gtest/gtest.h>

#include <QStringList>

#include "data/FileManager.h"
#include "fakes/LinkServer.h"

namespace bv::test {

inline void addLinksCategory(Storage& storage, MessageService& messages) {
  CategoriesFile categories(storage, messages);
  categories.open();
  CategoryRecord c;
  c.Category = QStringLiteral("Links");
  categories.insert(c);
}

inline void addLinkLocations(Storage& storage, MessageService& messages, const LinkServer& server,
                             const QStringList& paths) {
  LocationsFile f(storage, messages);
  f.open();
  for (const QString& path : paths) {
    LocationRecord r;
    r.Location = server.url(path);
    r.Description = path;
    r.Category = QStringLiteral("Links");
    ASSERT_TRUE(f.insert(r));
  }
}

}  // namespace bv::test
