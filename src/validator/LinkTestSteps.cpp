// The steps of the link test.
#include "validator/LinkTestSteps.h"

#include "data/RecordFields.h"
#include "data/Text.h"

namespace bv {
namespace {
// Carries out one link test as numbered steps on a session. The caller raises the count with
// advance() and then calls runStep(), which acts on that number, updates result_ and returns the
// lines to list. statusText_ passes from step to step and becomes the last line of each unless it
// is empty. A step that settles the test early jumps the count to the end, which makes finished()
// true.
const QString kWaiting = QStringLiteral("Waiting for response");
constexpr int kLineWidth = 255;

// The status text as one list line: at most 255 characters, every control
// character a space, trailing spaces removed.
QString listLine(const QString& text) {
  QString line = text.left(kLineWidth);
  for (QChar& c : line)
    if (c.unicode() < 0x20) c = QLatin1Char(' ');
  while (line.endsWith(QLatin1Char(' '))) line.chop(1);
  return line;
}
}  // namespace

bool answerPasses(const HttpAnswer& a) {
  if (!a.started || !a.answered) return false;
  if (a.http) return a.status >= 200 && a.status < 300;
  // Without HTTP there is no status to judge, so being answered is enough.
  return true;
}

LinkTestSteps::LinkTestSteps(const QString& url, HttpSession& session)
    : url_(clip(url)), session_(session) {}

void LinkTestSteps::takeResponseText() {
  statusText_ = kWaiting;
  if (auto text = session_.lastResponseText()) {
    statusText_ = *text;
    if (!text->isEmpty()) custom2 = text->left(fieldWidth<LocationRecord>("Custom2"));
  }
}

QStringList LinkTestSteps::runStep(const std::atomic_bool* abort) {
  QStringList lines;
  switch (step_) {
    case 1:
      // The result stays Undetermined here, since no request was made.
      if (!session_.isOpen()) jumpToEnd();
      break;
    case 2:
      statusText_ = kWaiting;
      if (!url_.isEmpty() && session_.openUrl(url_, abort)) {
        // Provisional: steps 6 and 7 can still replace it.
        result_ = LinkTestResult::Passed;
      } else {
        result_ = LinkTestResult::Failed;
        jumpToEnd();
      }
      break;
    case 3:
    case 5:
    case 8:
      takeResponseText();
      break;
    case 4:
      break;
    case 6: {
      statusText_ = kWaiting;
      if (auto connected = session_.connectedState()) {
        statusText_.clear();  // the state comes back as a number, not as text
      } else {
        result_ = LinkTestResult::Undetermined;
        jumpToEnd();
      }
      break;
    }
    case 7: {
      statusText_ = QStringLiteral("Reading HTML document");
      auto block = session_.readFirstBlock();
      if (!block) {
        result_ = LinkTestResult::Failed;
        jumpToEnd();
        break;
      }
      const int zero = block->indexOf('\0');
      statusText_ = QString::fromLatin1(zero < 0 ? *block : block->left(zero));
      // At most 11 pieces of 100 characters; a block of 250 gives 100, 100 and 50.
      for (int from = 0; from < 1100; from += 100) {
        const QString part = statusText_.mid(from, 100);
        if (!part.isEmpty()) lines << part;
      }
      // The verdict is the status of the final answer, not the page's words.
      if (!answerPasses(session_.answer())) {
        result_ = LinkTestResult::Failed;
        jumpToEnd();
      } else {
        statusText_.clear();
      }
      break;
    }
    case 9:
      // Without a final address the test goes on to step 10, which passes it.
      if (auto reached = session_.finalUrl()) {
        statusText_ = *reached;
        if (*reached != url_) movedTo = *reached;
        result_ = LinkTestResult::Passed;
        jumpToEnd();
      }
      break;
    default:
      result_ = LinkTestResult::Passed;
      step_ = kLastStep;
      break;
  }
  const QString line = listLine(statusText_);
  if (!line.isEmpty()) lines << line;
  return lines;
}

LinkTestResult LinkTestSteps::runAll() {
  while (!finished()) {
    // The count starts at 0, so it must rise before the first step runs.
    advance();
    runStep();
  }
  return result_;
}

}  // namespace bv
