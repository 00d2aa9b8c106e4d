// The validator's settings in BRENVOLT.INI: the defaults, the switches and
// the values that are not understood.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/IniFile.h"
#include "validator/LinkTestQueue.h"
#include "validator/ValidatorSettings.h"

using namespace bv;

namespace {

// Writes each text to an INI file in a temporary directory of its own, reads it back as
// ValidationOptions and compares these, and the queue limits made from them, with the expected
// values.
TEST(ValidatorSettingsTest, DefaultsSwitchesAndUnreadableValues) {
  struct Case {
    const char* text;
    int concurrency;
    bool softNotFound, reuse;
  };
  for (const Case& c :
       {Case{"", 64, true, true},
        Case{"[Validator]\nSoftNotFound=0\nReuseConnections=0\nConcurrency=8\n", 8, false, false},
        Case{"[Validator]\nSoftNotFound=1\n", 64, true, true},
        Case{"[Validator]\nSoftNotFound=off\nConcurrency=-3\n", 64, true, true}}) {
    SCOPED_TRACE(c.text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BRENVOLT.INI"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.text);
    // Closed first, so that the text is on disk when the file is opened again for reading.
    f.close();
    const ValidationOptions o = readValidationOptions(*openIniFile(path));
    EXPECT_EQ(o.concurrency, c.concurrency);
    // No case sets a limit per host, so it keeps its default of 4 throughout.
    EXPECT_EQ(o.perHost, 4);
    // "off" is not taken as 0: the switch keeps its default of true, as Concurrency=-3 keeps 64.
    EXPECT_EQ(o.softNotFound, c.softNotFound);
    EXPECT_EQ(o.http.reuseConnections, c.reuse);
    EXPECT_EQ(queueLimits(o).probe, c.softNotFound);
  }
}

}  // namespace
