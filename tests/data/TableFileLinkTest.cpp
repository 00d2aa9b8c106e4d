// A table file in the data folder may be a symbolic link (the data kept on
// another disk): the link is followed, the file it leads to is made private
// only when the user owns it, and a link that leads nowhere is refused with
// the file-access message, never used to make a file at its far end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "data/FileManager.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

class TableFileLinkTest : public ::testing::Test {
 protected:
  std::unique_ptr<Storage> storeIn(const QTemporaryDir& dir) {
    return std::make_unique<Storage>(StorageOptions{dir.path(), kTestPassphrase, 300});
  }
  // A categories file elsewhere holding one category, with the given mode, and the data folder's
  // URL_C.db a link to it.
  QString linkedCategories(mode_t mode) {
    {
      auto store = storeIn(elsewhere);
      CategoriesFile f(*store, messages);
      EXPECT_EQ(f.open(), kOpened);
      CategoryRecord c;
      c.Category = QStringLiteral("Kept elsewhere");
      EXPECT_TRUE(f.insert(c));
    }
    const QString target = elsewhere.filePath(QStringLiteral("URL_C.db"));
    EXPECT_EQ(::chmod(QFile::encodeName(target).constData(), mode), 0);
    EXPECT_TRUE(QFile::link(target, link()));
    return target;
  }
  QString link() const { return data.filePath(QStringLiteral("URL_C.db")); }
  static mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
  }
  // Opens the data folder's categories and adds one; the names it then holds.
  QStringList openThroughTheLink() {
    auto store = storeIn(data);
    CategoriesFile f(*store, messages);
    EXPECT_EQ(f.open(), kOpened);
    CategoryRecord c;
    c.Category = QStringLiteral("Added through the link");
    EXPECT_TRUE(f.insert(c));
    QStringList names;
    for (const auto& r : f.readAll(KeyRange{QStringLiteral("K_Category")})) names << r.Category;
    return names;
  }

  QTemporaryDir data, elsewhere;
  ScriptedMessages messages;
};

TEST_F(TableFileLinkTest, ALinkToTheUsersOwnFileIsFollowedAndThatFileMadePrivate) {
  const QString target = linkedCategories(0644);
  EXPECT_EQ(openThroughTheLink(), (QStringList{QStringLiteral("Added through the link"),
                                               QStringLiteral("Kept elsewhere")}));
  EXPECT_TRUE(QFileInfo(link()).isSymLink());
  EXPECT_EQ(modeOf(target), 0600u);
}

TEST_F(TableFileLinkTest, AFileOfAnotherUserKeepsItsMode) {
  // Only root may give a file to another user (and only root could change its mode anyway).
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  const QString target = linkedCategories(0644);
  ASSERT_EQ(::chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
  EXPECT_EQ(openThroughTheLink().size(), 2);
  EXPECT_EQ(modeOf(target), 0644u);
}

TEST_F(TableFileLinkTest, ALinkThatLeadsNowhereIsRefusedAndMakesNoFile) {
  messages.expect(QStringLiteral("File Access Error"));
  const QString nearMissing = elsewhere.filePath(QStringLiteral("URL_C.db"));
  ASSERT_TRUE(QFile::link(nearMissing, link()));
  {
    auto store = storeIn(data);
    CategoriesFile f(*store, messages);
    EXPECT_THROW(f.open(), ProgramHalted);  // the message is fatal
  }
  ASSERT_EQ(messages.titles(), QStringList{QStringLiteral("File Access Error")});
  EXPECT_TRUE(messages.lastText().contains(link())) << messages.lastText().toStdString();
  EXPECT_FALSE(QFileInfo::exists(nearMissing));
  EXPECT_TRUE(QFileInfo(link()).isSymLink());
}

}  // namespace
