#pragma once
// `OpenWindows`: the windows that may be open only once, by procedure name,
// one list per program.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

namespace bv {

class Program;

class OpenWindows : public QObject {
  Q_OBJECT
 public:
  // The program's list, made on first use and owned by the program.
  static OpenWindows& of(Program& program);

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

 private:
  explicit OpenWindows(QObject* parent) : QObject(parent) {}
  QHash<QString, QPointer<QObject>> windows_;
};

}  // namespace bv
