// The registry of a Wine prefix: user.reg as Wine writes it, the shell-folders
// tree made from it, and the favorites folder it names, found through the
// prefix's drive links.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "fakes/QtPrinters.h"
#include "fakes/WinePrefix.h"
#include "platform/linux/WineRegistry.h"
#include "transfer/FavoritesFolder.h"

using namespace bv;
using namespace bv::test;

namespace {

// Both shell-folder keys as Wine writes them, with a subkey, escapes, a binary
// value over two lines and an expandable one in hex; the names in another
// letter case than the program asks for.
const QByteArray kUserReg =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] "
    "1700000000\n"
    "#time=1da0c4e2f3a4b5c\n"
    "\"AppData\"=\"C:\\\\users\\\\me\\\\AppData\\\\Roaming\"\n"
    "\"favorites\"=\"C:\\\\USERS\\\\me\\\\Favorites\"\n"
    "\"Quoted \\\"name\\\"\"=\"line\\nbreak, caf\\x00e9, \\101 tab\\t\"\n"
    "\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders\\\\Extra] "
    "1700000000\n"
    "\"Blob\"=hex:01,02,ff,\\\n"
    "  10,20\n"
    "@=dword:0000002a\n"
    "\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\User Shell Folders] "
    "1700000000\n"
    "\"Favorites\"=str(2):\"%USERPROFILE%\\\\Favorites\"\n"
    "\"Expanded\"=hex(2):25,00,41,00,25,00,00,00\n"
    "\n"
    "[Volatile Environment] 1700000000\n"
    "\"USERPROFILE\"=\"C:\\\\users\\\\me\"\n";

TEST(WineRegistryTest, ReadsKeysAndValuesAsWineWritesThemNamesWithoutCase) {
  const WineRegistry r = WineRegistry::fromText(kUserReg);
  const QString shell = kShellFoldersKey;
  EXPECT_TRUE(r.hasKey(shell.toUpper()));
  EXPECT_TRUE(r.hasKey(QStringLiteral("software\\microsoft")));
  EXPECT_FALSE(r.hasKey(QStringLiteral("Software\\Nothing")));
  EXPECT_EQ(r.subkeys(shell), QStringList{"Extra"});
  EXPECT_EQ(r.valueNames(shell), (QStringList{"AppData", "favorites", "Quoted \"name\""}));
  EXPECT_EQ(r.value(shell, "FAVORITES")->text, "C:\\USERS\\me\\Favorites");
  EXPECT_EQ(r.value(shell, "Quoted \"name\"")->text,
            QString::fromUtf8("line\nbreak, café, A tab\t"));
  const auto blob = r.value(shell + "\\Extra", "blob");
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->kind, RegistryValue::Kind::Binary);
  EXPECT_EQ(blob->bytes, QByteArray("\x01\x02\xff\x10\x20", 5));
  EXPECT_EQ(r.value(shell + "\\Extra", "")->number, 42u);
  const QString user = kUserShellFoldersKey;
  EXPECT_EQ(r.value(user, "Favorites")->kind, RegistryValue::Kind::ExpandableText);
  EXPECT_EQ(r.value(user, "Favorites")->text, "%USERPROFILE%\\Favorites");
  EXPECT_EQ(r.value(user, "Expanded")->text, "%A%");
  // A file that is no registry holds no keys.
  EXPECT_FALSE(WineRegistry::fromText("REGEDIT4\n[Software]\n").hasKey("Software"));
}

TEST(WineRegistryTest, TheShellFoldersTreeListsSubkeysDepthFirstThenTheValues) {
  const std::vector<RegistryEntry> rows = shellFoldersTree(WineRegistry::fromText(kUserReg));
  QStringList shown;
  for (const auto& e : rows)
    shown << QStringLiteral("%1 %2 %3").arg(e.level).arg(e.parentLevel).arg(e.name);
  EXPECT_EQ(shown, (QStringList{"1 0 " + kShellFoldersKey, "2 1 Extra", "3 2 Blob", "3 2 ",
                                "2 1 AppData", "2 1 favorites", "2 1 Quoted \"name\""}));
  // A key that does not open: the starting row alone.
  EXPECT_EQ(shellFoldersTree(WineRegistry::fromText("WINE REGISTRY Version 2\n")).size(), 1u);
}

TEST(WineRegistryTest, DrivePathsGoThroughTheDosdevicesLinksOnly) {
  WinePrefix wine;
  QFile::link(QStringLiteral("/"), wine.path("dosdevices/z:"));
  QFile::link(QStringLiteral("../nowhere"), wine.path("dosdevices/d:"));
  const WineRegistry r(wine.prefix());
  const QString drive = wine.path("drive_c");
  EXPECT_EQ(r.localPath("C:\\users\\me\\Favorites"), drive + "/users/me/Favorites");
  EXPECT_EQ(r.localPath("c:/Windows/./x"), drive + "/Windows/x");
  EXPECT_EQ(r.localPath("C:\\"), drive);
  // ".." never leaves the drive, as on Windows.
  EXPECT_EQ(r.localPath("C:\\users\\..\\..\\..\\etc\\passwd"), drive + "/etc/passwd");
  EXPECT_EQ(r.localPath("Z:\\tmp"), "/tmp");
  for (const char* none : {"D:\\x", "E:\\x", "\\\\server\\share\\x", "C:relative", "Favorites", ""})
    EXPECT_EQ(r.localPath(none), "") << none;
  EXPECT_EQ(WineRegistry::fromText(kUserReg).localPath("C:\\x"), "");  // no prefix, no drives
}

// Which folder the favorites are in, from the shell folders down to ~/Favorites.
TEST(WineRegistryTest, TheFavoritesFolderIsTheFirstPlaceThatIsAFolder) {
  WinePrefix wine;
  wine.writeUserReg(kUserReg);
  auto find = [&] { return findFavoritesFolder(WineRegistry(wine.prefix())); };
  // No folder anywhere: ~/Favorites, not found.
  EXPECT_EQ(find().folder, wine.home() + "/Favorites");
  EXPECT_FALSE(find().found);
  // The Windows folder's favorites, in whatever case the folders have.
  const QString windows = wine.driveFolder("windows/Favorites");
  EXPECT_EQ(find().folder, windows);
  EXPECT_TRUE(find().found);
  // The user shell folders, %USERPROFILE% filled in from the user's environment.
  const QString users = wine.driveFolder("Users/Me/favorites");
  EXPECT_EQ(find().folder, users);
  // The shell folders' own value comes first; here it names the same folder in capitals.
  wine.writeUserReg(QByteArray(kUserReg).replace("C:\\\\USERS\\\\me\\\\Favorites",
                                                 "C:\\\\USERS\\\\ME\\\\Elsewhere"));
  const QString elsewhere = wine.driveFolder("Users/Me/Elsewhere");
  EXPECT_EQ(find().folder, elsewhere);
  // Without a prefix the home folder's Favorites.
  QDir(wine.home()).mkdir("Favorites");
  EXPECT_EQ(findFavoritesFolder(WineRegistry(QString())).folder, wine.home() + "/Favorites");
  EXPECT_TRUE(findFavoritesFolder(WineRegistry(QString())).found);
}

}  // namespace
