// The Bookmarks file (JSON) of Chromium and Google Chrome.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "formats/BrowserBookmarks.h"

namespace bv {
namespace {

// Walks the tree depth-first, with `path` holding the named folders around the current nodes. Each
// bookmark takes a copy, and `path` is back to its entry state on return.
void collect(const QJsonArray& nodes, QStringList& path, BookmarksRead& out) {
  for (const QJsonValue& value : nodes) {
    const QJsonObject node = value.toObject();
    const QString type = node.value(QLatin1String("type")).toString();
    const QString name = node.value(QLatin1String("name")).toString();
    if (type == QLatin1String("folder")) {
      // A nameless folder adds no level. The same test guards removeLast(), which would otherwise
      // drop the parent's name.
      if (!name.isEmpty()) path << name;
      collect(node.value(QLatin1String("children")).toArray(), path, out);
      if (!name.isEmpty()) path.removeLast();
    } else if (type == QLatin1String("url")) {
      out.bookmarks.push_back({path, name, node.value(QLatin1String("url")).toString(), {}, {}});
    }
  }
}

}  // namespace

BookmarksRead readChromiumBookmarks(QIODevice& device) {
  BookmarksRead out;
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(device.readAll(), &error);
  if (error.error != QJsonParseError::NoError) {
    out.errorText = QStringLiteral("not a bookmarks file: %1 at byte %2")
                        .arg(error.errorString())
                        .arg(error.offset);
    return out;
  }
  const QJsonObject roots = doc.object().value(QLatin1String("roots")).toObject();
  // Also reached when the document is an array or "roots" is not an object, since Qt converts
  // either to an empty object.
  if (roots.isEmpty()) {
    out.errorText = QStringLiteral("not a bookmarks file (no \"roots\")");
    return out;
  }
  // The bar, the other bookmarks and the mobile ones in the browser's order, then any others.
  QStringList order{QStringLiteral("bookmark_bar"), QStringLiteral("other"),
                    QStringLiteral("synced")};
  for (const QString& key : roots.keys())
    if (!order.contains(key)) order << key;
  QStringList path;
  for (const QString& key : order) {
    // A root that is absent or not an object becomes an empty object, whose type matches nothing,
    // so it is skipped. Only the root's children are passed on, which keeps its own name out of
    // `path`.
    const QJsonObject root = roots.value(key).toObject();
    if (root.value(QLatin1String("type")).toString() == QLatin1String("folder"))
      collect(root.value(QLatin1String("children")).toArray(), path, out);
  }
  return out;
}

}  // namespace bv
