// Firefox's bookmarks from a private copy of places.sqlite.
#include <QHash>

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

void collect(const Tree& tree, qint64 folder, QStringList& path, BookmarksRead& out) {
  for (qint64 id : tree.children.value(folder)) {
    const Item& item = tree.items[id];
    if (item.type == kFolder) {
      const bool named = !item.title.isEmpty();
      if (named) path << item.title;
      collect(tree, id, path, out);
      if (named) path.removeLast();
    } else if (item.type == kBookmark) {
      BrowserBookmark b{path, item.title, item.url, tree.tags.value(item.place),
                        tree.notes.value(id, item.description)};
      out.bookmarks.push_back(std::move(b));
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
  QStringList path;
  for (qint64 top : tree.children.value(root)) {
    if (top == tagsRoot) continue;
    const Item& item = tree.items[top];
    if (item.type == kFolder) {
      collect(tree, top, path, out);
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
