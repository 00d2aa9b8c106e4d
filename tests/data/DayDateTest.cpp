/*
 * Checks the conversions between dates and times and their numbers, and the pictures that turn
 * these numbers into text and dates back again. Zero is the number of no date and shows as empty
 * text, while -1 reports text that cannot be read as a date. The last test covers the helpers that
 * clip, cut, pad and compare text.
 */
#include <gtest/gtest.h>

#include "data/DayDate.h"
#include "data/Text.h"

using namespace bv;

TEST(DayDateTest, DayNumbersAndPictures) {
  // Counting back from here, day 1 is December 29, 1800.
  EXPECT_EQ(dayNumber(QDate(1801, 1, 1)), 4);
  EXPECT_EQ(dayNumber(QDate(1999, 8, 19)), 72552);
  EXPECT_EQ(calendarDate(72552), QDate(1999, 8, 19));
  EXPECT_EQ(72552 % 7, 4);  // a Thursday: 0 is Sunday
  EXPECT_EQ(dayNumber(QDate()), 0);
  EXPECT_FALSE(calendarDate(0).isValid());
  EXPECT_EQ(formatDate(72552, "@D4"), QStringLiteral("August 19, 1999"));
  EXPECT_EQ(formatDate(72552, "@d3"), QStringLiteral("Aug 19,1999"));
  EXPECT_EQ(formatDate(0, "@d17"), QString());
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  EXPECT_EQ(parseDate(formatDate(72552, "@d17", us), "@d17", us), 72552);
  EXPECT_EQ(parseDate("  ", "@d17", us), 0);
  EXPECT_EQ(parseDate("not a date", "@d17", us), -1);
}

TEST(DayDateTest, TimesAreHundredthsPlusOne) {
  EXPECT_EQ(timeNumber(QTime(0, 0)), 1);
  // 63000 seconds past midnight give 6300001.
  EXPECT_EQ(timeNumber(QTime(17, 30)), (17 * 3600 + 30 * 60) * 100 + 1);
  EXPECT_EQ(formatTime(timeNumber(QTime(17, 30)), "@T3"), QStringLiteral("5:30PM"));
  EXPECT_EQ(formatTime(timeNumber(QTime(0, 5)), "@T3"), QStringLiteral("12:05AM"));
  EXPECT_EQ(formatTime(timeNumber(QTime(12, 0)), "@t3"), QStringLiteral("12:00PM"));
  EXPECT_EQ(formatNumber(0, 2), QStringLiteral("0"));
  EXPECT_EQ(formatNumber(0, 2, true), QString());
  EXPECT_EQ(formatNumber(7, 2, true), QStringLiteral("7"));
}

TEST(TextTest, ClipCutAndPad) {
  EXPECT_EQ(clip(QStringLiteral("ab  ")), QStringLiteral("ab"));
  // The width counts characters: the emoji is two UTF-16 units but one character, so both fit in
  // 2.
  EXPECT_EQ(cutToWidth(QString::fromUtf8("a😀b"), 2), QString::fromUtf8("a😀"));
  EXPECT_EQ(padded(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
  EXPECT_TRUE(equalsCaseBlind(QString::fromUtf8("Émile "), QString::fromUtf8("émile")));
}
