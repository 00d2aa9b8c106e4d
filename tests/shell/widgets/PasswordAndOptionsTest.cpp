/*
 * Checks the password question at start-up and the options dialog in which the password is chosen.
 * A modal dialog blocks its caller, so whenModal() is called first and leaves an action that runs
 * inside the dialog's own event loop; answerPassword() builds on it. The gate tests run
 * passwordGate() with the real PasswordDialog on the options in memory, while the options tests
 * read the settings back to see what was really stored. The last test joins the two across a
 * restart.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <optional>

#include "data/PasswordHash.h"
#include "fakes/SessionFixture.h"
#include "shell/PasswordGate.h"
#include "shell/widgets/OptionsDialog.h"
#include "shell/widgets/PasswordDialog.h"

namespace bv {
namespace {

using test::SessionFixture;

// Answers the next modal dialog once it runs: types the text into its entry
// and presses "&OK", or presses "Cancel" when there is no text.
template <class Dialog>
void whenModal(std::function<void(Dialog&)> act) {
  // A timer of 0 ms fires when an event loop next runs, which is the one the dialog starts. The
  // action is copied into the lambda, because this function has long returned by then.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    // Also taken when another kind of dialog is up; the test then fails with a message instead of
    // calling the action on a null pointer.
    if (!dialog) {
      ADD_FAILURE() << "no modal dialog";
      return;
    }
    act(*dialog);
  });
}

// An empty optional presses Cancel; an empty string is still an answer and presses OK with nothing
// typed.
void answerPassword(const std::optional<QString>& typed) {
  whenModal<PasswordDialog>([typed](PasswordDialog& d) {
    if (typed) {
      d.entry()->setText(*typed);
      d.findChild<QPushButton*>("ok")->click();
    } else {
      d.findChild<QPushButton*>("cancel")->click();
    }
  });
}

class PasswordGateTest : public SessionFixture {
 protected:
  // Runs the gate as start-up does, with the real question; counts the questions asked.
  bool gate(const std::optional<QString>& answer) {
    // Counted afresh for each run, so a test can call the gate several times and compare with 0 or
    // 1.
    asked = 0;
    return passwordGate(program->options, [&] {
      ++asked;
      // Prepared inside the question, just before it blocks. If the gate does not ask, no timer is
      // left behind to look for a dialog that never comes.
      answerPassword(answer);
      return PasswordDialog::GetPassword(*session);
    });
  }
  int asked = 0;
};

TEST_F(PasswordGateTest, AsksOnlyWithProtectionOnAndAPasswordStored) {
  program->options.secure = 0;
  program->options.password = hashPassword("Secret");
  // The answer would be Cancel, so passing shows that no question was put; the count confirms it.
  EXPECT_TRUE(gate(std::nullopt));
  EXPECT_EQ(asked, 0);

  program->options.secure = 1;
  program->options.password = "";
  EXPECT_TRUE(gate(std::nullopt));
  EXPECT_EQ(asked, 0);
}

TEST_F(PasswordGateTest, OnlyTheExactPasswordLetsStartUpGoOn) {
  struct Case {
    const char* stored;
    std::optional<QString> typed;
    bool passes;
  };
  // Spaces typed after the password do not matter, but upper and lower case do. Digits are
  // compared as text: 0123 and 123 are different passwords.
  const std::vector<Case> cases{
      {"Secret", QString("Secret"), true},  {"Secret", QString("Secret   "), true},
      {"Secret", QString("secret"), false}, {"Secret", QString("SECRET"), false},
      {"Secret", QString(""), false},       {"Secret", std::nullopt, false},
      {"123", QString("123"), true},        {"123", QString("0123"), false},
      {"0123", QString("123"), false},      {"0123", QString("0123"), true},
  };
  program->options.secure = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " / " + (c.typed ? c.typed->toStdString() : "Cancel"));
    program->options.password = hashPassword(c.stored);
    EXPECT_EQ(gate(c.typed), c.passes);
    // One question for each run: a wrong answer ends the gate and is not asked again.
    EXPECT_EQ(asked, 1);
  }
}

TEST_F(PasswordGateTest, QuestionIsMaskedAndCancelReturnsTheCancelledText) {
  whenModal<PasswordDialog>([](PasswordDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Security Check");
    EXPECT_EQ(d.entry()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.entry()->maxLength(), 50);
    EXPECT_EQ(d.findChild<QPushButton*>("ok")->text(), "&OK");
    // Text is entered before the dialog is rejected, so the result has to be the cancelled text
    // and not what was typed.
    d.entry()->setText("typed");
    d.reject();
  });
  EXPECT_EQ(PasswordDialog::GetPassword(*session), "**Cancelled**");
}

class OptionsTest : public SessionFixture {
 protected:
  // The options as a fresh start reads them.
  Options stored() {
    // Starts from new Options, so the result shows what was stored and not what program->options
    // holds in memory.
    Options o;
    program->settings().loadSettings(o);
    return o;
  }
  // Sets the password both in memory and in the settings, since Cancel is expected to bring the
  // stored options back.
  void storeSecret() {
    program->options.secure = 1;
    program->options.password = hashPassword("Secret");
    program->settings().storeOptions(program->options);
  }
};

TEST_F(OptionsTest, ControlsShowTheirTextsAndTips) {
  OptionsDialog d(*session);
  EXPECT_EQ(d.windowTitle(), "Options");
  EXPECT_EQ(d.tabs()->count(), 1);
  EXPECT_EQ(d.tabs()->tabText(0), "General");
  EXPECT_EQ(d.noTray()->text(), "Do not place in tray when minimized ");
  EXPECT_EQ(d.secure()->text(), "Restrict using password");
  EXPECT_EQ(d.secure()->toolTip(), "Restrict access with password protection");
  EXPECT_EQ(d.password()->toolTip(), "Password");
  EXPECT_EQ(d.password()->echoMode(), QLineEdit::Password);
  // Shorter than the 50 characters the question at start-up takes, so a password chosen here can
  // always be typed there.
  EXPECT_EQ(d.password()->maxLength(), 32);
  EXPECT_EQ(d.startUrl()->text(), "Start URL");
  EXPECT_EQ(d.editRecord()->text(), "Edit Record");
  EXPECT_TRUE(d.startUrl()->isChecked());
}

TEST_F(OptionsTest, OkStoresTheFourOptions) {
  OptionsDialog d(*session);
  d.noTray()->setChecked(true);
  d.secure()->setChecked(true);
  d.editRecord()->setChecked(true);
  d.password()->setFocus();
  QTest::keyClicks(d.password(), "0123");
  d.findChild<QPushButton*>("ok")->click();

  const Options o = stored();
  EXPECT_EQ(o.noTray, 1);
  EXPECT_EQ(o.secure, 1);
  EXPECT_EQ(o.doubleClickAction, "Edit Record");
  EXPECT_TRUE(isPasswordHash(o.password)) << "never kept in the clear";
  EXPECT_TRUE(passwordMatches(o.password, "0123"));
  // The leading zero has to survive storing, or 123 would match as well.
  EXPECT_FALSE(passwordMatches(o.password, "123"));
}

TEST_F(OptionsTest, ChangesActAtOnceAndCancelBringsTheStoredOptionsBack) {
  storeSecret();
  OptionsDialog d(*session);
  d.editRecord()->setChecked(true);
  EXPECT_EQ(program->options.doubleClickAction, "Edit Record") << "bound to the option at once";
  d.secure()->setChecked(false);
  QTest::keyClicks(d.password(), "Other");
  d.findChild<QPushButton*>("cancel")->click();

  // The value from before the dialog; storeSecret() wrote it along with the password.
  EXPECT_EQ(program->options.doubleClickAction, "Start URL");
  EXPECT_EQ(program->options.secure, 1);
  EXPECT_TRUE(passwordMatches(program->options.password, "Secret"));
  EXPECT_TRUE(passwordMatches(stored().password, "Secret"));
  EXPECT_FALSE(passwordMatches(stored().password, "Other"));
}

TEST_F(OptionsTest, UntouchedPasswordIsKeptAndAnEmptiedOneIsRemoved) {
  storeSecret();
  {
    OptionsDialog d(*session);
    EXPECT_TRUE(d.password()->text().isEmpty());
    EXPECT_FALSE(d.password()->placeholderText().isEmpty()) << "says a password is stored";
    d.findChild<QPushButton*>("ok")->click();
  }
  EXPECT_TRUE(passwordMatches(stored().password, "Secret"));
  {
    OptionsDialog d(*session);
    QTest::keyClicks(d.password(), "x");
    // The entry is empty again, just as in the untouched case above, yet here the password has to
    // go. What counts is that the entry was edited, not the text it ends with.
    QTest::keyClick(d.password(), Qt::Key_Backspace);
    d.findChild<QPushButton*>("ok")->click();
  }
  EXPECT_TRUE(stored().password.trimmed().isEmpty());
}

// What the options dialog stores is what the gate asks at the next start.
TEST_F(PasswordGateTest, PasswordsChosenInOptionsHoldAcrossRestarts) {
  auto restart = [this] {
    restartProgram();
    // The gate reads program->options, so the stored settings have to be loaded into the restarted
    // program first, as at a real start.
    program->settings().loadSettings(program->options);
  };
  {
    OptionsDialog d(*session);
    d.secure()->setChecked(true);
    QTest::keyClicks(d.password(), "Secret");
    d.findChild<QPushButton*>("ok")->click();
  }
  restart();
  EXPECT_TRUE(gate(QString("Secret")));
  EXPECT_FALSE(gate(QString("secret")));
  {
    OptionsDialog d(*session);
    QTest::keyClicks(d.password(), "Changed");
    // The cancelled change must not reach the settings: after the second restart the old password
    // still passes and the new one does not.
    d.findChild<QPushButton*>("cancel")->click();
  }
  restart();
  EXPECT_TRUE(gate(QString("Secret")));
  EXPECT_FALSE(gate(QString("Changed")));
}

}  // namespace
}  // namespace bv
