// Firefox's bookmarks from a private copy of places.sqlite.
#include <QHash>
#include <QSet>
#include <vector>

#include "data/DatabaseCopy.h"
#include "formats/BrowserBookmarks.h"

namespace bv {
namespace {

enum ItemType { kBookmark = 1, kFolder = 2 };

struct Item {
  int type = 0;
  qint64 parent = 0;
  QString title;
  QString guid;
  qint64 place = 0;
  QString url;
  QString description;
};

struct Tree {
  QHash<qint64, Item> items;
  QHash<qint64, QList<qint64>> children;  // in the browser's order
  QHash<qint64, QStringList> tags;        // by place
  QHash<qint64, QString> notes;           // the bookmarks' own descriptions, by item
};

QString notReadable(const DatabaseCopy& db) {
  return QStringLiteral("not a Firefox bookmarks file: ") + db.lastErrorText();
}

bool readItems(const DatabaseCopy& db, Tree& tree, QString* error) {
  if (!db.hasTable(QStringLiteral("moz_bookmarks")) || !db.hasTable(QStringLiteral("moz_places")) ||
      !db.hasColumn(QStringLiteral("moz_bookmarks"), QStringLiteral("guid"))) {
    *error = QStringLiteral("not a Firefox bookmarks file (no moz_bookmarks table)");
    return false;
  }
  const bool pageDescriptions =
      db.hasColumn(QStringLiteral("moz_places"), QStringLiteral("description"));
  Statement st = db.prepare(
      QStringLiteral("SELECT b.id, b.type, b.parent, COALESCE(b.title, ''), COALESCE(b.guid, ''), "
                     "COALESCE(b.fk, 0), COALESCE(p.url, ''), %1 FROM moz_bookmarks b "
                     "LEFT JOIN moz_places p ON p.id = b.fk ORDER BY b.parent, b.position, b.id")
          .arg(pageDescriptions ? QStringLiteral("COALESCE(p.description, '')")
                                : QStringLiteral("''")));
  if (!st) {
    *error = notReadable(db);
    return false;
  }
  Statement::Step rc;
  while ((rc = st.step()) == Statement::Row) {
    const qint64 id = st.columnInt(0);
    Item item{int(st.columnInt(1)), st.columnInt(2),  st.columnText(3), st.columnText(4),
              st.columnInt(5),      st.columnText(6), st.columnText(7)};
    tree.children[item.parent] << id;
    tree.items.insert(id, std::move(item));
  }
  if (rc == Statement::Failed) {
    *error = notReadable(db);
    return false;
  }
  // The descriptions users gave their bookmarks, where this version of Firefox keeps them.
  if (db.hasTable(QStringLiteral("moz_items_annos")) &&
      db.hasTable(QStringLiteral("moz_anno_attributes"))) {
    Statement notes = db.prepare(QStringLiteral(
        "SELECT a.item_id, a.content FROM moz_items_annos a JOIN moz_anno_attributes n ON "
        "n.id = a.anno_attribute_id WHERE n.name = 'bookmarkProperties/description'"));
    while (notes && notes.step() == Statement::Row)
      tree.notes.insert(notes.columnInt(0), notes.columnText(1));
  }
  return true;
}

// A tag is a folder under the tags root; the bookmarks in it stand for its places.
void readTags(Tree& tree, qint64 tagsRoot) {
  for (qint64 tag : tree.children.value(tagsRoot)) {
    const QString name = tree.items.value(tag).title;
    if (name.isEmpty()) continue;
    for (qint64 entry : tree.children.value(tag)) {
      const Item& e = tree.items[entry];
      if (e.type == kBookmark && e.place) tree.tags[e.place] << name;
    }
  }
}

// Every bookmark under the top folder `top`, depth first in the browser's order, under the
// names of the folders it is in (the top folder's own left out). A folder is entered once
// (`entered`): a damaged file whose folders hold each other ends there, and a file nested
// deep takes no stack.
void collect(const Tree& tree, qint64 top, BookmarksRead& out, QSet<qint64>& entered) {
  struct Level {
    QList<qint64> children;
    qsizetype next = 0;
    bool named = false;
  };
  if (entered.contains(top)) return;
  entered.insert(top);
  QStringList path;
  std::vector<Level> levels{{tree.children.value(top), 0, false}};
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.next == level.children.size()) {
      if (level.named) path.removeLast();
      levels.pop_back();
      continue;
    }
    const qint64 id = level.children[level.next++];
    const Item item = tree.items.value(id);
    if (item.type == kFolder) {
      if (entered.contains(id)) continue;
      entered.insert(id);
      const bool named = !item.title.isEmpty();
      if (named) path << item.title;
      levels.push_back({tree.children.value(id), 0, named});
    } else if (item.type == kBookmark) {
      out.bookmarks.push_back({path, item.title, item.url, tree.tags.value(item.place),
                               tree.notes.value(id, item.description)});
    }  // separators hold nothing
  }
}

}  // namespace

BookmarksRead readFirefoxBookmarks(const QString& placesFile) {
  BookmarksRead out;
  DatabaseCopy db;
  if (!db.open(placesFile, &out.errorText)) return out;
  Tree tree;
  if (!readItems(db, tree, &out.errorText)) return out;
  // The root is the folder without a parent; its folders are the browser's own.
  qint64 root = -1;
  for (auto it = tree.items.cbegin(); it != tree.items.cend(); ++it)
    if (it->parent == 0 && it->type == kFolder &&
        (root < 0 || it->guid == QLatin1String("root________")))
      root = it.key();
  if (root < 0) return out;
  qint64 tagsRoot = -1;
  for (qint64 id : tree.children.value(root))
    if (tree.items[id].guid == QLatin1String("tags________")) tagsRoot = id;
  readTags(tree, tagsRoot);
  QSet<qint64> entered{root};
  for (qint64 top : tree.children.value(root)) {
    if (top == tagsRoot) continue;
    const Item& item = tree.items[top];
    if (item.type == kFolder) {
      collect(tree, top, out, entered);
    } else if (item.type == kBookmark) {
      out.bookmarks.push_back({{},
                               item.title,
                               item.url,
                               tree.tags.value(item.place),
                               tree.notes.value(top, item.description)});
    }
  }
  return out;
}

}  // namespace bv
