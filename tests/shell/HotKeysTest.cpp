#include <gtest/gtest.h>

#include "fakes/FakeGlobalHotKeys.h"
#include "platform/linux/VirtualKeySyms.h"
#include "shell/HotKeys.h"

namespace bv {
namespace {

using test::FakeGlobalHotKeys;

constexpr int kWinU = 2133;

TEST(ParseKeyNameTest, GivesTheCodeOfEachWayOfWritingAKey) {
  struct Case {
    const char* text;
    int code;
  };
  for (const Case& c : {
           Case{"WinU", kWinU},
           Case{"*U", kWinU},
           Case{"win-u", kWinU},
           Case{"*u", kWinU},
           Case{"F13", 0},  // not in the table
           Case{"^F13", 0},
           Case{"", 0},
           Case{"^", 0},  // a modifier without a key
           Case{"SHIFT", 0},
           Case{"KEY", 0},
           Case{"F1", 112},
           Case{"F10", 121},
           Case{"F1KEY", 112},  // the letters KEY where they first occur
           Case{"KEYF1", 112},
           Case{"f1key", 112},
           Case{"^+F1", 6 * 256 + 112},  // Ctrl+Shift+F1
           Case{"+^F1", 6 * 256 + 112},
           Case{"CTRLSHIFTF1", 6 * 256 + 112},
           Case{"shiftctrlF1", 6 * 256 + 112},
           Case{"%A", 256 + 65},
           Case{"AltA", 256 + 65},
           Case{"*%^+Z", 15 * 256 + 90},
           Case{"ctrl-alt-del", 3 * 256 + 46},
           Case{"^^A", 512 + 65},  // a modifier written twice is still that modifier
           Case{"^-A", 512 + 65},
           Case{"A", 65},
           Case{"Ast", 106},
           Case{"Pad0", 96},
           Case{"pad9", 105},
           Case{"MouseCenter2", 7},
           Case{"Bs", 8},
           Case{"PgDn", 34},
           Case{"Space", 32},
           Case{"9", 57},
           Case{"Shift9", 4 * 256 + 57},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HotKeys::ParseKeyName(QString::fromLatin1(c.text)), c.code);
  }
}

class HotKeysTest : public ::testing::Test {
 protected:
  FakeGlobalHotKeys system;
  HotKeys keys{system};
  int presses = 0;
  void SetUp() override {
    QObject::connect(&keys, &HotKeys::HotKeyPressed, [this] { ++presses; });
  }
};

TEST_F(HotKeysTest, RegistersOnlyOnceActiveUnderEachEntrysPosition) {
  keys.Add("WinU");
  EXPECT_TRUE(system.calls.isEmpty());
  EXPECT_FALSE(keys.isRegistered());
  keys.Activate();
  EXPECT_EQ(system.calls, QStringList{"register 1 8+85"});
  EXPECT_TRUE(keys.isRegistered());

  // A new key: the whole list is withdrawn and registered again.
  system.calls.clear();
  keys.Add("^+F1");
  EXPECT_EQ(system.calls, (QStringList{"unregister 1", "register 1 8+85", "register 2 6+112"}));
  EXPECT_TRUE(keys.failed().isEmpty());

  // The same code written another way is not listed twice; a name the table lacks is left
  // out without touching the registrations.
  system.calls.clear();
  keys.Add("*u");
  keys.Add("F13");
  EXPECT_EQ(keys.hotKeys(), (QList<HotKeyEntry>{{kWinU, "WinU"}, {6 * 256 + 112, "^+F1"}}));
  EXPECT_EQ(system.calls,
            (QStringList{"unregister 1", "unregister 2", "register 1 8+85", "register 2 6+112"}));
}

TEST_F(HotKeysTest, AKeyAnotherProgramHoldsGoesToTheFailedList) {
  system.taken << kWinU;
  keys.Activate();
  keys.Add("WinU");
  keys.Add("%A");
  EXPECT_EQ(keys.failed(), (QList<HotKeyEntry>{{kWinU, "WinU"}}));
  EXPECT_TRUE(keys.isRegistered());
  // Withdrawing the key it never held is refused too, and listed.
  keys.UnregisterAll();
  EXPECT_EQ(keys.failed(), (QList<HotKeyEntry>{{kWinU, "WinU"}}));
  EXPECT_FALSE(keys.isRegistered());
  EXPECT_TRUE(system.held.empty());
}

TEST_F(HotKeysTest, PressesQueueUpOldestFirst) {
  keys.Activate();
  keys.Add("WinU");
  keys.Add("^A");
  system.press(2);
  system.press(1);
  system.press(7, 0x00550008);  // an identifier the list does not hold
  EXPECT_EQ(presses, 3);
  EXPECT_EQ(keys.takePressed(), (HotKeyEntry{512 + 65, "^A"}));
  EXPECT_EQ(keys.takePressed(), (HotKeyEntry{kWinU, "WinU"}));
  EXPECT_EQ(keys.takePressed(), (HotKeyEntry{0, QString::number(0x00550008)}));
  EXPECT_EQ(keys.takePressed(), std::nullopt);
}

TEST_F(HotKeysTest, KillWithdrawsEverythingAndStopsThePresses) {
  keys.Activate();
  keys.Add("WinU");
  system.press(1);
  keys.Kill();
  EXPECT_TRUE(system.held.empty());
  EXPECT_FALSE(keys.isActive());
  EXPECT_TRUE(keys.hotKeys().isEmpty());
  EXPECT_TRUE(keys.pressed().isEmpty());
  system.press(1);
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(system.pressed);
}

TEST(ShortcutTriggerTest, NamesTheKeyAsTheDesktopWritesIt) {
  EXPECT_EQ(shortcutTriggerText(8, 85), "LOGO+u");
  EXPECT_EQ(shortcutTriggerText(6, 112), "CTRL+SHIFT+F1");
  EXPECT_EQ(shortcutTriggerText(1, 107), "ALT+KP_Add");
  EXPECT_EQ(shortcutTriggerText(0, 34), "Next");
  EXPECT_EQ(shortcutTriggerText(8, 1), "");  // a mouse button is no key
}

}  // namespace
}  // namespace bv
