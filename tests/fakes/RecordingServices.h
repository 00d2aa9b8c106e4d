#pragma once
// Launcher and clipboard that write down what they were asked to do.
#include <QStringList>

#include "platform/Clipboard.h"
#include "platform/Launcher.h"

namespace bv::test {

// Every open succeeds (or none, when told), and each call is noted in order.
class RecordingLauncher : public Launcher {
 public:
  int shellOpen(const QString& file, const QString& parameters, const QString&) override {
    opened << (parameters.isEmpty() ? file : file + u' ' + parameters);
    return opens ? shell::kOpened : shell::kNoAssociation;
  }
  bool startProgram(const QString& commandLine, const QString&) override {
    started << commandLine;
    return false;
  }
  bool opens = true;
  QStringList opened, started;
};

class RecordingClipboard : public Clipboard {
 public:
  void setText(const QString& text) override { text_ = text; }
  QString text() const override { return text_; }

 private:
  QString text_;
};

}  // namespace bv::test
