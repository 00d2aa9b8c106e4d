// The lines of a "JSON Lines (all fields)" file, each object as compact JSON.
#include "formats/JsonLinesWriter.h"

#include <QJsonDocument>
#include <utility>

#include "formats/JsonLines.h"

namespace bv {

JsonLinesWriter::JsonLinesWriter(QString fileName, bool passwords)
    : fileName_(std::move(fileName)) {
  if (!passwords) hidden_ << QStringLiteral("Password");
}

void JsonLinesWriter::begin() {
  // A file with the passwords is its owner's alone, as the data file is.
  file_.setOwnerOnly(!hidden_.contains(QStringLiteral("Password")));
  if (!file_.open(fileName_)) noteFailure();
}

void JsonLinesWriter::add(const CategoryRecord& category) {
  addObject(jsonLinesObject(category));
}

void JsonLinesWriter::add(const CatHTMLRecord& fragment) {
  addObject(jsonLinesObject(fragment));
}

void JsonLinesWriter::add(const LocationRecord& location) {
  addObject(jsonLinesObject(location, hidden_));
}

void JsonLinesWriter::addObject(const QJsonObject& o) {
  if (!file_.isOpen() || file_.failed()) return;
  // Compact JSON holds no line break: a text's own line breaks are written as \n.
  file_.buffer() += QJsonDocument(o).toJson(QJsonDocument::Compact);
  file_.endLine();
  if (file_.failed()) noteFailure();
}

void JsonLinesWriter::finish() {
  if (file_.isOpen() && !file_.commit()) noteFailure();
}

void JsonLinesWriter::noteFailure() {
  if (reported_) return;
  reported_ = true;
  anyProblem_ = true;
  problems_ << QStringLiteral("Error adding to ") + fileName_ + QStringLiteral(": ") +
                   file_.errorText();
}

QStringList JsonLinesWriter::takeProblems() {
  return std::exchange(problems_, {});
}

}  // namespace bv
