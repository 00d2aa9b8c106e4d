/*
 * Writes three lines, reads them back and checks that the cut to the line width happens when text
 * is made from a line, not on writing or reading.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/TextLineFile.h"

using namespace bv;

TEST(TextLineFileTest, LinesRoundTripAndReadingCutsAt512) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("out.txt"));
  TextLineFile out(TextLineFile::Table::Output);
  ASSERT_TRUE(out.openForWriting(path));
  const QString longLine = QString(1600, QLatin1Char('x'));
  EXPECT_TRUE(out.writeLine(QStringLiteral("first")));
  EXPECT_TRUE(out.writeLine(longLine));  // written whole
  EXPECT_TRUE(out.writeLine(QString::fromUtf8("Émile")));
  out.close();

  TextLineFile in(TextLineFile::Table::ASCIIfile);
  ASSERT_TRUE(in.openForReading(path));
  QStringList lines;
  QList<int> rawSizes;
  while (auto line = in.nextLine()) {
    rawSizes << line->size();
    lines << TextLineFile::lineText(*line);
  }
  ASSERT_EQ(lines.size(), 3);
  // nextLine hands over all 1600 bytes; lineText makes the cut.
  EXPECT_EQ(rawSizes[1], 1600);
  EXPECT_EQ(lines[1].size(), kTextLineWidth);
  EXPECT_EQ(lines[2], QString::fromUtf8("Émile"));
  // A lone E9 byte at the end is an unfinished UTF-8 sequence, while in Latin-1 it is é.
  EXPECT_EQ(TextLineFile::lineText(QByteArray("caf\xe9")),
            QString::fromUtf8("café"));  // not UTF-8: Latin-1
  EXPECT_EQ(in.displayName(), QStringLiteral("ASCII file for import and export [ASCIIfile]"));
}
