#pragma once
// `OpenWindows`: the windows that may be open only once, by procedure name.
// One list per run of the GUI, held by its WindowSession.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace bv {

class OpenWindows {
 public:
  // The live window registered under the procedure name, or nullptr.
  QObject* window(const QString& procedureName) const {
    return windows_.value(procedureName).data();
  }
  bool contains(const QString& procedureName) const { return window(procedureName) != nullptr; }
  void enter(const QString& procedureName, QObject* window) {
    windows_.insert(procedureName, window);
  }
  // Removes the entry when it still names `window` (or a window that is gone).
  void leave(const QString& procedureName, QObject* window);
  // Brings the open window of the procedure forward; false when none is open.
  bool bringForward(const QString& procedureName) const;

 private:
  QHash<QString, QPointer<QObject>> windows_;
};

}  // namespace bv
