#pragma once
#include <QString>
#include <memory>

namespace bv {

// An INI file kept in memory and written back on save(). Section and key names
// are kept verbatim (they may hold characters such as '?' and ':').
class IniFile {
 public:
  virtual ~IniFile() = default;
  virtual QString value(const QString& section, const QString& key,
                        const QString& fallback = {}) const = 0;
  virtual void setValue(const QString& section, const QString& key, const QString& value) = 0;
  virtual bool contains(const QString& section, const QString& key) const = 0;
  virtual void removeSection(const QString& section) = 0;
  // Writes the file when it was changed; false when it could not be written.
  virtual bool save() = 0;
  virtual QString path() const = 0;
};

// Reads the file now (a missing file is an empty INI file); changes are written by save().
std::unique_ptr<IniFile> openIniFile(const QString& path);

// A yes-or-no value as the INI files write it: "Yes", "true" or a number other than 0 is yes;
// "No", "false" or 0 is no (in any case, blanks around it ignored). Anything else, and an empty
// value (a missing key), is `otherwise`.
bool iniFlag(const QString& text, bool otherwise = false);

}  // namespace bv
