#pragma once
// Putting the data file under a new passphrase in one step. A copy of the file is written
// under the new passphrase beside it and made durable, then renamed over the file: killed
// before the rename, the file is whole under the old passphrase (the copy is removed at the
// next start); after it, whole under the new one. Other programs are kept from writing
// meanwhile, and a file that another program has open for writing is not re-keyed.
#include <QString>
#include <functional>

namespace bv {

struct RekeySteps {
  // Just before the copy takes the file's place: false stops the re-key, the file untouched.
  std::function<bool()> beforeSwap;
  // Once the copy is in the file's place.
  std::function<void()> afterSwap;
};

// False with the reason in `error`; the file is then as it was.
bool rekeyDataFile(const QString& path, const QString& oldPassphrase, const QString& newPassphrase,
                   const RekeySteps& steps, QString* error);

// The copy of a re-key that was cut off, beside the data file at `path`.
QString rekeyCopyPath(const QString& path);
void removeRekeyLeftovers(const QString& path);
// Whether a re-key of the data file at `path` is writing its copy now (in any program).
bool rekeyInProgress(const QString& path);

}  // namespace bv
