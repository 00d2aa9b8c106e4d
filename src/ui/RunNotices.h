#pragma once
// How a long run ended (a validation, an import, an export, a report), told through the
// desktop's notifications while the user is in another program: no window of this one is
// the active window. A click on the notice brings the frame forward.
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace bv {

class DesktopNotifications;

class RunNotices {
 public:
  // Set by start-up; without it nothing is told. `programActive` tells whether the user is
  // in the program; by default, whether one of its windows is the active window.
  void attach(DesktopNotifications* notifications, std::function<void()> bringFrameForward,
              std::function<bool()> programActive = {});
  // "Validation done: 480 passed, 20 failed". Nothing while a window of the program is the
  // active one: the user sees the run end.
  void runEnded(const QString& text);

 private:
  DesktopNotifications* notifications_ = nullptr;
  std::function<void()> bringFrameForward_;
  std::function<bool()> programActive_;
};

// The texts of the notices.
namespace notice {
QString validationEnded(bool completed, qint64 passed, qint64 failed);
QString importEnded(bool completed, qint64 added);
QString exportEnded(bool completed, qint64 written, const QString& fileName);
QString reportEnded(bool completed, qint64 records, qint64 pages);
}  // namespace notice

}  // namespace bv
