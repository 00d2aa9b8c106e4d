#pragma once
// The program's seam to the current user's registry: keys by their path
// below the user's hive ("Software\Microsoft\..."), their subkeys and values,
// names compared without regard to letter case; and the path on this system
// of a path that a value names ("C:\..."). The Linux implementation reads the
// registry of the user's Wine prefix (platform/linux/WineRegistry.h).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace bv {

struct RegistryValue {
  enum class Kind { Text, ExpandableText, MultiText, Number, Binary, Other };
  Kind kind = Kind::Text;
  QString text;        // Text, ExpandableText; MultiText with its parts separated by '\n'
  quint32 number = 0;  // Number
  QByteArray bytes;    // Binary and Other
};

class Registry {
 public:
  virtual ~Registry() = default;
  // Whether the key exists (opens).
  virtual bool hasKey(const QString& key) const = 0;
  // The names of the key's subkeys, in the registry's own order.
  virtual QStringList subkeys(const QString& key) const = 0;
  // The names of the key's values in their order; the key's default value is "".
  virtual QStringList valueNames(const QString& key) const = 0;
  virtual std::optional<RegistryValue> value(const QString& key, const QString& name) const = 0;
  // The path on this system of a path the registry names ("C:\users\me\Favorites"), its folder
  // names spelt as given; empty when it has none here (no such drive, not an absolute path).
  virtual QString localPath(const QString& windowsPath) const = 0;
};

// The current user's registry, read now. On Linux, that of the user's Wine prefix
// ($WINEPREFIX, else ~/.wine); without one, a registry without keys.
std::unique_ptr<Registry> openUserRegistry();

}  // namespace bv
