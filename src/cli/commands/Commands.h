#pragma once
// The commands of brenvolt-cli over the locations, categories and fragments;
// each returns the exit status (0 done, 1 refused, 2 usage).
namespace bv {

class CliSession;
class LocationsFile;
struct KeyRange;
struct ValidationOptions;

int listLocations(CliSession& s);
int searchLocations(CliSession& s);
// Writes the locations a range reads as `list` does (lines or JSON); the exit status.
int writeLocations(CliSession& s, LocationsFile& f, const KeyRange& range);
int listCategories(CliSession& s);
int listFragments(CliSession& s);
int addCategory(CliSession& s);
int renameCategory(CliSession& s);
int deleteCategory(CliSession& s);
int addLocation(CliSession& s);
int deleteLocation(CliSession& s);
int checkTableFiles(CliSession& s);
// Tests every http and https location: 0 all passed, 3 any failed, 1 not done.
int validateLocations(CliSession& s);
int importDocument(CliSession& s);
// import --favorites [FOLDER], --firefox [PROFILE], --chromium [PROFILE].
int importBookmarks(CliSession& s);
// validate --favorites [FOLDER]: 0 none failed, 3 any failed, 1 not done.
int validateFavorites(CliSession& s);
// The validation's settings with the command's --concurrency, --per-host and
// --timeout; 0, or the status of a usage error.
int readValidateOptions(CliSession& s, ValidationOptions& options);
// Files the locations of standard input as the clipboard monitor files a copied text.
int clipLocations(CliSession& s);
// Prints what the desktop's browser windows and tabs show (or files it with --add).
int captureLocations(CliSession& s);
int exportLocations(CliSession& s);
// Writes a fixed report or a report of chosen fields as a PDF file.
int printReport(CliSession& s);
int addFragment(CliSession& s);
int deleteFragment(CliSession& s);
int listSavedQueries(CliSession& s);
int saveQuery(CliSession& s);
int deleteSavedQuery(CliSession& s);
// The data file's passphrase: printed, or a new one (standard input, or made with --generate)
// that the file is re-keyed under and the keyring keeps.
int showPassphrase(CliSession& s);
int setPassphrase(CliSession& s);
// The program's own backup file: written from the data, and read back in its place.
int backUpData(CliSession& s);
int restoreData(CliSession& s);

}  // namespace bv
