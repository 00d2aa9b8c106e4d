#include "locations/LaunchTarget.h"

#include <QList>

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

Message couldNotStart(int lastResult, const QString& target) {
  Message m;
  m.title = QStringLiteral("Error Code ") + QString::number(lastResult);
  m.text = QStringLiteral("Could not start ") + target + u'.';
  m.icon = MessageIcon::Information;
  m.buttons = {Button::Ok};
  m.defaultButton = Button::Ok;
  return m;
}

}  // namespace

void LaunchTarget(const QString& target, const QString& directory, Launcher& launcher,
                  MessageService& messages) {
  const QString whole = clip(target);
  const QString dir = clip(directory);
  QString file = whole;
  QString parameters;

  // The whole text first: a URL, a document or a program without arguments.
  int result = launcher.shellOpen(file, parameters, dir);
  if (shell::succeeded(result)) return;

  // Program and parameters: a quoted program ends at its closing quote, an unquoted one at the
  // first blank.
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
  result = launcher.shellOpen(clip(file), parameters, dir);

  // An unquoted program path may itself contain blanks: try the split at every blank from the
  // end towards the front, as long as at least two characters stay before it.
  if (split) {
    for (qsizetype at = whole.size() - 2; at >= 0 && !shell::succeeded(result); --at) {
      if (whole.at(at) != u' ') continue;
      if (characterCount(QStringView(whole).left(at)) < 2) break;
      file = whole.left(at);
      parameters = trimBlanks(whole.mid(at + 1));
      result = launcher.shellOpen(file, parameters, dir);
    }
  }
  if (shell::succeeded(result)) return;

  // Last resort: the remaining text is started as a command line.
  launcher.setWaitCursor(true);
  const bool started = launcher.startProgram(cutToWidth(file, kMaxCommandLine), dir);
  launcher.setWaitCursor(false);
  if (!started) messages.show(couldNotStart(result, whole));
}

}  // namespace bv
