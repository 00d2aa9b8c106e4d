#pragma once
// Writes a "JSON Lines (all fields)" file (JsonLines.h), whole or not at all:
// the lines go through ExportPageFile, which puts the file in place only when
// it is complete. Passwords are written only when asked for. Failures come
// back as texts from takeProblems().
#include <QJsonObject>
#include <QStringList>

#include "data/Records.h"
#include "formats/ExportPageFile.h"

namespace bv {

class JsonLinesWriter {
 public:
  JsonLinesWriter(QString fileName, bool passwords);

  void begin();
  void add(const CategoryRecord& category);
  void add(const CatHTMLRecord& fragment);
  void add(const LocationRecord& location);
  void finish();
  void abandon() { file_.discard(); }

  QStringList takeProblems();
  bool anyProblem() const { return anyProblem_; }

 private:
  void addObject(const QJsonObject& o);
  void noteFailure();

  QString fileName_;
  QStringList hidden_;
  ExportPageFile file_;
  QStringList problems_;
  bool anyProblem_ = false;
  bool reported_ = false;
};

}  // namespace bv
