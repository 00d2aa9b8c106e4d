#pragma once
// A store with a category "Old" that has fragments and many locations, and a
// category "Other" beside it; the files can be put back as they were after
// each try, and the three files read back together as one state, to check
// that a rename or delete of "Old" is there in full or not at all.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>

#include "fakes/StoreFixture.h"

namespace bv::test {

// What categories, fragments and locations hold, counted per category.
struct StoreState {
  QStringList categories;
  QMap<QString, int> fragments;
  QMap<QString, int> locations;
  bool operator==(const StoreState&) const = default;
  friend void PrintTo(const StoreState& s, std::ostream* os) { *os << s.describe(); }

  // Every fragment and every location belongs to a listed category.
  bool childrenHaveParents() const {
    for (const auto* children : {&fragments, &locations})
      for (auto it = children->begin(); it != children->end(); ++it)
        if (!categories.contains(it.key(), Qt::CaseInsensitive)) return false;
    return true;
  }
  std::string describe() const {
    QStringList parts;
    for (const auto& c : categories)
      parts << QStringLiteral("%1 (%2 fragments, %3 locations)")
                   .arg(c)
                   .arg(fragments.value(c))
                   .arg(locations.value(c));
    for (const auto* children : {&fragments, &locations})
      for (auto it = children->begin(); it != children->end(); ++it)
        if (!categories.contains(it.key()))
          parts << QStringLiteral("%1 orphaned under %2").arg(it.value()).arg(it.key());
    return parts.join(QStringLiteral("; ")).toStdString();
  }
};

inline StoreState readStoreState(Storage& storage, MessageService& messages) {
  CategoryRelations rel(storage, messages);
  StoreState s;
  if (rel.open() != kOpened) return s;
  for (const auto& c : rel.categories().readAll({QStringLiteral("K_Category")}))
    s.categories << c.Category;
  for (const auto& f : rel.fragments().readAll({QStringLiteral("KeyCategoryHTML")}))
    ++s.fragments[f.Category];
  rel.locations().scan({QStringLiteral("K_Category")}, nullptr, [&](LocationRecord&& r) {
    ++s.locations[r.Category];
    return true;
  });
  return s;
}

class CascadeFixture : public StoreFixture {
 protected:
  static inline const QString kOld = QStringLiteral("Old");
  // Longer than the old name: the renamed keys need more room, so the data file grows.
  static inline const QString kNew = QStringLiteral("Renamed, and with a much longer name");
  static constexpr int kOldFragments = 3;

  enum class Change { Rename, Delete };

  // Fills the store and keeps a copy of its files; closes the fixture's store.
  void fill(int oldLocations) {
    oldLocations_ = oldLocations;
    CategoryRelations rel(*storage, messages);
    ASSERT_EQ(rel.open(), kOpened);
    for (const QString& name : {kOld, QStringLiteral("Other")}) {
      CategoryRecord c{name, 0, QStringLiteral("about %1").arg(name)};
      ASSERT_TRUE(rel.categories().insert(c));
    }
    const QStringList types{html::kBeforeCategory, html::kAfterCategory, html::kReplaceTitle};
    for (int i = 0; i < kOldFragments; ++i) {
      CatHTMLRecord h{kOld, types[i], QStringLiteral("<p>fragment %1</p>").arg(i)};
      ASSERT_TRUE(rel.fragments().insert(h));
    }
    CatHTMLRecord other{QStringLiteral("Other"), html::kBeforeCategory, QStringLiteral("<hr>")};
    ASSERT_TRUE(rel.fragments().insert(other));
    ASSERT_TRUE(rel.locations().beginBatch());
    for (int i = 0; i < oldLocations + kOtherLocations; ++i) {
      LocationRecord r;
      r.Location = QStringLiteral("http://site%1.example/").arg(i);
      r.Category = i < oldLocations ? kOld : QStringLiteral("Other");
      r.Description = QStringLiteral("Site %1").arg(i);
      ASSERT_TRUE(rel.locations().tryInsert(r));
    }
    ASSERT_TRUE(rel.locations().flushBatch());
    rel.close();
    storage.reset();
    for (const auto& name : QDir(folder.path()).entryList(QDir::Files))
      ASSERT_TRUE(QFile::copy(path(name), kept_.filePath(name)));
    before_ = state();
  }

  // Puts the files back as fill() left them.
  void restore() {
    for (const auto& name : QDir(folder.path()).entryList(QDir::Files)) QFile::remove(path(name));
    for (const auto& name : QDir(kept_.path()).entryList(QDir::Files))
      ASSERT_TRUE(QFile::copy(kept_.filePath(name), path(name)));
  }

  // The state as a new run of the program finds it.
  StoreState state() {
    ScriptedMessages quiet;
    quiet.defaultAnswers = true;
    auto s = makeStorage(5000);
    return readStoreState(*s, quiet);
  }

  const StoreState& before() const { return before_; }
  StoreState after(Change change) const {
    StoreState s = before_;
    s.categories.removeAll(kOld);
    s.fragments.remove(kOld);
    s.locations.remove(kOld);
    if (change == Change::Rename) {
      s.categories << kNew;
      s.categories.sort(Qt::CaseInsensitive);  // the order of the category key
      s.fragments[kNew] = kOldFragments;
      s.locations[kNew] = oldLocations_;
    }
    return s;
  }

  // Renames or deletes "Old" through the given store; false when it was refused.
  static bool change(Storage& storage, MessageService& messages, Change change) {
    CategoryRelations rel(storage, messages);
    if (rel.open() != kOpened) return false;
    CategoryRecord probe;
    probe.Category = kOld;
    auto was = rel.categories().fetch(QStringLiteral("K_Category"), probe);
    if (!was) return false;
    if (change == Change::Delete) return rel.remove(*was);
    CategoryRecord changed = *was;
    changed.Category = kNew;
    return rel.update(changed, *was);
  }

  static constexpr int kOtherLocations = 20;
  int oldLocations_ = 0;
  QTemporaryDir kept_;
  StoreState before_;
};

}  // namespace bv::test
