// The JSON strings of a listing's lines, byte for byte as Qt's JSON writer makes them.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "cli/RecordLines.h"

namespace bv {
namespace {

QByteArray asQtWritesIt(const QByteArray& utf8) {
  const QByteArray object =
      QJsonDocument(QJsonObject{{"v", QString::fromUtf8(utf8)}}).toJson(QJsonDocument::Compact);
  return object.mid(5, object.size() - 6);  // {"v":...}
}

QByteArray asWritten(const QByteArray& utf8) {
  LineBuffer out;
  out.append(QByteArrayView("before:"));
  appendJsonString(out, QByteArrayView(utf8));
  return QByteArray(out.data(), static_cast<qsizetype>(out.size())).mid(7);
}

TEST(RecordLinesTest, TextIsEscapedAsQtsJsonWriterEscapesIt) {
  QByteArrayList cases{
      "", "plain", "exactly8", "seventeen bytes!!", "caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80",
      "del \x7f tilde ~ slash /",
      // Not UTF-8: a lone continuation byte, a cut character, an overlong form, a surrogate,
      // beyond U+10FFFF, a byte that never starts one, and a bad byte after a long plain run.
      "\x80", "ab\xe4\xb8", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "x\xffy",
      QByteArray(40, 'a') + "\xe9 end"};
  // Each byte that needs care at every place of two eight-byte words.
  for (const QByteArray special : {"\"", "\\", "\n", "\x01", "\x1f", "\t", "\xc3\xa9"})
    for (int at = 0; at < 16; ++at) cases << QByteArray(at, 'a') + special + QByteArray(20, 'b');
  for (const QByteArray& c : cases)
    EXPECT_EQ(asWritten(c), asQtWritesIt(c)) << c.toHex().toStdString();
}

}  // namespace
}  // namespace bv
