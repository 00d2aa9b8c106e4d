#include "locations/LaunchTarget.h"

#include <QProcess>

#include "data/StandardMessages.h"
#include "data/Text.h"

namespace bv {

namespace {

// The parameters split off at a closing quote or at the first blank are cut to 255 characters,
// and so is the command line of the last-resort start.
constexpr int kMaxParameters = 255;
constexpr int kMaxCommandLine = 255;

// Leading and trailing blanks (spaces) removed; other white space is part of the text.
QString trimBlanks(const QString& text) {
  qsizetype begin = 0;
  while (begin < text.size() && text.at(begin) == u' ') ++begin;
  return clip(text.mid(begin));
}

qsizetype characterCount(QStringView text) {
  return text.toUcs4().size();
}

// The words of a parameter text or a command line: split at blanks, a double-quoted part kept
// together (without its quotes). Nothing else is special: no shell ever sees the text.
QStringList words(const QString& text) {
  return QProcess::splitCommand(text);
}

Message couldNotStart(int lastResult, const QString& target) {
  Message m;
  m.title = QStringLiteral("Error Code ") + QString::number(lastResult);
  m.text = QStringLiteral("Could not start ") + target + u'.';
  m.icon = MessageIcon::Information;
  m.buttons = {Button::Ok};
  m.defaultButton = Button::Ok;
  return m;
}

// The attempts of one launch: each opens a file with the launcher or, when the file is a
// program, settles the launch by the user's answer and the program's start.
class Attempts {
 public:
  Attempts(const QString& whole, const QString& directory, Launcher& launcher,
           MessageService& messages)
      : whole_(whole), directory_(directory), launcher_(launcher), messages_(messages) {}

  // Opens file, or starts it with the parameters when it is a program. False when the launch
  // goes on: the file could not be opened.
  bool attempt(const QString& file, const QString& parameters) {
    const QString program = launcher_.findProgram(file, directory_);
    if (!program.isEmpty()) {
      start(program, words(parameters));
      return true;
    }
    lastResult_ = launcher_.shellOpen(file, directory_);
    if (!shell::succeeded(lastResult_)) return false;
    result_ = LaunchResult::Opened;
    return true;
  }

  // The last resort: the command line's first word as a program, the rest its arguments.
  void startCommandLine(const QString& commandLine) {
    QStringList arguments = words(commandLine);
    const QString program =
        arguments.isEmpty() ? QString() : launcher_.findProgram(arguments.takeFirst(), directory_);
    if (program.isEmpty()) return fail();
    start(program, arguments);
  }

  LaunchResult result() const { return result_; }

 private:
  void start(const QString& program, const QStringList& arguments) {
    if (messages_.show(msg::startProgram(program, arguments)) != Button::Yes) {
      result_ = LaunchResult::Declined;
      return;
    }
    launcher_.setWaitCursor(true);
    const bool started = launcher_.startProgram(program, arguments, directory_);
    launcher_.setWaitCursor(false);
    if (started)
      result_ = LaunchResult::Opened;
    else
      fail();
  }
  void fail() {
    result_ = LaunchResult::Failed;
    messages_.show(couldNotStart(lastResult_, whole_));
  }

  const QString whole_;
  const QString directory_;
  Launcher& launcher_;
  MessageService& messages_;
  int lastResult_ = shell::kFileNotFound;
  LaunchResult result_ = LaunchResult::Failed;
};

}  // namespace

LaunchResult launchTarget(const QString& target, const QString& directory, Launcher& launcher,
                          MessageService& messages) {
  const QString whole = clip(target);
  Attempts attempts(whole, clip(directory), launcher, messages);
  QString file = whole;

  // The whole text first: a URL, a document or a program without arguments.
  if (attempts.attempt(file, QString())) return attempts.result();

  // Program and parameters: a quoted program ends at its closing quote, an unquoted one at the
  // first blank.
  QString parameters;
  bool split = false;
  if (file.startsWith(u'"')) {
    file.remove(0, 1);
    const qsizetype quote = file.indexOf(u'"');
    if (quote >= 0) {
      parameters = cutToWidth(trimBlanks(file.mid(quote + 1)), kMaxParameters);
      file.truncate(quote);
      split = true;
    }
  } else {
    const qsizetype blank = file.indexOf(u' ');
    if (blank >= 0 && blank + 1 < clip(file).size()) {
      parameters = cutToWidth(trimBlanks(file.mid(blank + 1)), kMaxParameters);
      file.truncate(blank);
      split = true;
    }
  }
  if (attempts.attempt(clip(file), parameters)) return attempts.result();

  // An unquoted program path may itself contain blanks: try the split at every blank from the
  // end towards the front, as long as at least two characters stay before it.
  if (split) {
    for (qsizetype at = whole.size() - 2; at >= 0; --at) {
      if (whole.at(at) != u' ') continue;
      if (characterCount(QStringView(whole).left(at)) < 2) break;
      file = whole.left(at);
      if (attempts.attempt(file, trimBlanks(whole.mid(at + 1)))) return attempts.result();
    }
  }

  // Last resort: the remaining text is started as a command line.
  attempts.startCommandLine(cutToWidth(file, kMaxCommandLine));
  return attempts.result();
}

}  // namespace bv
