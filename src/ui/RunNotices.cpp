// The notices of the runs that end while the user is elsewhere.
#include "ui/RunNotices.h"

#include <QApplication>

#include "platform/DesktopNotifications.h"

namespace bv {

void RunNotices::attach(DesktopNotifications* notifications,
                        std::function<void()> bringFrameForward,
                        std::function<bool()> programActive) {
  notifications_ = notifications;
  bringFrameForward_ = std::move(bringFrameForward);
  // The parameter is tested before it is moved from. Either way programActive_ can be called once
  // attach() has run.
  programActive_ = programActive ? std::move(programActive)
                                 : [] { return QApplication::activeWindow() != nullptr; };
}

void RunNotices::runEnded(const QString& text) {
  // The null test must come first: before attach(), programActive_ is empty and calling it would
  // throw.
  if (!notifications_ || programActive_()) return;
  notifications_->notify(QStringLiteral("Brenvolt 2000"), text, bringFrameForward_);
}

namespace notice {
namespace {
QString ended(bool completed) {
  return completed ? QStringLiteral("done") : QStringLiteral("stopped");
}
}  // namespace

// Each arg() fills the lowest marker left, so the calls follow the order of the text: false, 12
// and 3 give "Validation stopped: 12 passed, 3 failed".
QString validationEnded(bool completed, qint64 passed, qint64 failed) {
  return QStringLiteral("Validation %1: %2 passed, %3 failed")
      .arg(ended(completed))
      .arg(passed)
      .arg(failed);
}

QString importEnded(bool completed, qint64 added) {
  return QStringLiteral("Import %1: %2 location(s) added").arg(ended(completed)).arg(added);
}

// The file name goes in last. Put in earlier, a name such as "a%1.txt" would have its own marker
// filled by a later arg().
QString exportEnded(bool completed, qint64 written, const QString& fileName) {
  return QStringLiteral("Export %1: %2 location(s) written to %3")
      .arg(ended(completed))
      .arg(written)
      .arg(fileName);
}

QString reportEnded(bool completed, qint64 records, qint64 pages) {
  return QStringLiteral("Report %1: %2 record(s) on %3 page(s)")
      .arg(ended(completed))
      .arg(records)
      .arg(pages);
}

}  // namespace notice
}  // namespace bv
