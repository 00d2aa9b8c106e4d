#pragma once
// Launcher, clipboard, program starter and address opener that write down what they were
// asked to do.
#include <QStringList>
#include <QUrl>
#include <map>

#include "platform/Clipboard.h"
#include "platform/Launcher.h"
#include "platform/ProgramStarter.h"
#include "platform/UrlOpener.h"

namespace bv::test {

// Opens every location and document (or none, when told) and knows the programs it is told
// about; each call is noted in order, and the opens and starts on their own.
class RecordingLauncher : public Launcher {
 public:
  QString findProgram(const QString& name, const QString&) override {
    const auto it = programs.find(name);
    return it == programs.end() ? QString() : it->second;
  }
  int shellOpen(const QString& file, const QString& directory) override {
    opened << file;
    events << QStringLiteral("open [%1]%2").arg(file, in(directory));
    const auto it = results.find(file);
    if (it != results.end()) return it->second;
    return opens ? shell::kOpened : otherwise;
  }
  bool startProgram(const QString& program, const QStringList& arguments,
                    const QString& directory) override {
    QString call = QStringLiteral("start [%1]").arg(program);
    for (const QString& a : arguments) call += QStringLiteral(" [%1]").arg(a);
    started << call;
    events << call + in(directory);
    return programStarts;
  }
  void setWaitCursor(bool on) override { events << (on ? "wait cursor" : "normal cursor"); }

  bool opens = true;                      // what any file not in `results` gives
  int otherwise = shell::kNoAssociation;  // ... when it does not open
  std::map<QString, int> results;         // the result of opening a file, by file
  std::map<QString, QString> programs;    // the program a name starts, by name
  bool programStarts = true;
  QStringList opened, started, events;

 private:
  static QString in(const QString& directory) {
    return directory.isEmpty() ? QString() : QStringLiteral(" in [%1]").arg(directory);
  }
};

class RecordingClipboard : public Clipboard {
 public:
  void setText(const QString& text) override { text_ = text; }
  QString text() const override { return text_; }

 private:
  QString text_;
};

// Starts nothing; notes each program with its arguments.
class RecordingStarter : public ProgramStarter {
 public:
  bool startDetached(const QString& program, const QStringList& arguments) override {
    started << (QStringList{program} + arguments).join(u' ');
    return starts;
  }
  QStringList started;
  bool starts = false;  // whether a program is installed to start
};

class RecordingUrls : public UrlOpener {
 public:
  bool openUrl(const QUrl& url) override {
    opened << url.toString();
    return true;
  }
  QStringList opened;
};

}  // namespace bv::test
