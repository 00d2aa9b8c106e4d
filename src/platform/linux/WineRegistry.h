#pragma once
// The current user's registry as a Wine prefix keeps it: the text file
// user.reg ("WINE REGISTRY Version 2") in the prefix, and the drive letters as
// the links in the prefix's dosdevices folder ("c:" -> ../drive_c). The file is
// only read; nothing of Wine is run.
#include <QHash>
#include <map>
#include <vector>

#include "platform/Registry.h"

namespace bv {

// $WINEPREFIX, else ~/.wine.
QString winePrefix();

class WineRegistry final : public Registry {
 public:
  // The registry of the prefix: its user.reg when it is a regular file that reads as a
  // registry, else no keys.
  explicit WineRegistry(QString prefix);
  // The registry in `text` (a user.reg file's contents), its drives those of `prefix`.
  static WineRegistry fromText(const QByteArray& text, QString prefix = {});

  const QString& prefix() const { return prefix_; }

  bool hasKey(const QString& key) const override;
  QStringList subkeys(const QString& key) const override;
  QStringList valueNames(const QString& key) const override;
  std::optional<RegistryValue> value(const QString& key, const QString& name) const override;
  // The drive's link in dosdevices, then the folders: "." left out and ".." going up, never
  // above the drive's own folder (as Windows takes them). A UNC path, a path relative to a
  // drive ("C:x") or a drive without a link has none.
  QString localPath(const QString& windowsPath) const override;

 private:
  struct Key {
    QStringList subkeys;              // names as first written, in the file's order
    QHash<QString, int> subkeyIndex;  // by folded name
    std::vector<std::pair<QString, RegistryValue>> values;
    QHash<QString, int> valueIndex;  // by folded name
  };
  void parse(const QByteArray& text);
  // The key at `path` (separated by backslashes), made with its parents when missing.
  Key& keyAt(const QString& path);
  const Key* find(const QString& path) const;
  static QString folded(const QString& path);

  QString prefix_;
  std::map<QString, Key> keys_;  // by folded path; "" is the hive itself
};

}  // namespace bv
