/*
 * Keeps one INI file in memory through the SimpleIni library. The constructor reads the whole file
 * once, and lookups and changes then work on that copy, with texts turned into UTF-8 on the way in
 * and back on the way out. Changes reach the disk only through save(), and a flag set by the
 * changing methods lets save() skip the writing when nothing is new.
 */
#include <SimpleIni.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "data/PrivateFiles.h"
#include "data/WholeFile.h"
#include "platform/IniFile.h"

namespace bv {
namespace {

class SimpleIniFile final : public IniFile {
 public:
  // The three flags turn off SimpleIni's UTF-8 mode, repeated keys and multi-line values, so a key
  // holds one value. A file that cannot be opened leaves the store empty, and lookups then give
  // their fallback.
  explicit SimpleIniFile(QString path) : path_(std::move(path)), ini_(false, false, false) {
    ini_.SetSpaces(false);
    QFile f(path_);
    if (f.open(QIODevice::ReadOnly)) {
      QByteArray bytes = f.readAll();
      ini_.LoadData(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
  }

  QString value(const QString& section, const QString& key,
                const QString& fallback) const override {
    const QByteArray s = section.toUtf8(), k = key.toUtf8();
    const char* v = ini_.GetValue(s.constData(), k.constData(), nullptr);
    return v ? QString::fromUtf8(v) : fallback;
  }

  void setValue(const QString& section, const QString& key, const QString& value) override {
    const QByteArray s = section.toUtf8(), k = key.toUtf8(), v = value.toUtf8();
    ini_.SetValue(s.constData(), k.constData(), v.constData());
    dirty_ = true;
  }

  bool contains(const QString& section, const QString& key) const override {
    const QByteArray s = section.toUtf8(), k = key.toUtf8();
    return ini_.GetValue(s.constData(), k.constData(), nullptr) != nullptr;
  }

  void removeSection(const QString& section) override {
    const QByteArray s = section.toUtf8();
    // A null key deletes the whole section. The flag set by an earlier change must survive when
    // there was no such section.
    dirty_ = ini_.Delete(s.constData(), nullptr) || dirty_;
  }

  bool save() override {
    if (!dirty_) return true;
    std::string out;
    if (ini_.Save(out) < 0) return false;
    if (!makePrivateFolder(QFileInfo(path_).absolutePath())) return false;
    // Written through a temporary file, so a failed write never leaves the INI
    // file half written; the file is the owner's alone (PrivateFiles.h).
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
    f.write(out.data(), static_cast<qint64>(out.size()));
    if (!commitWholeFile(f, nullptr)) return false;
    // Cleared only after the commit, so a save that failed is tried again by the next call.
    dirty_ = false;
    return true;
  }

  QString path() const override { return path_; }

 private:
  QString path_;
  CSimpleIniA ini_;
  bool dirty_ = false;
};

}  // namespace

std::unique_ptr<IniFile> openIniFile(const QString& path) {
  return std::make_unique<SimpleIniFile>(path);
}

}  // namespace bv
