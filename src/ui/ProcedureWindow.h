#pragma once
#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

namespace bv {

class MessageService;
class Program;
class WindowSession;

// The base of every window and dialog of the program. It carries the
// procedure's name, which is also its POSITION.INI section and its name in
// the session's OpenWindows; restores its placement when first shown and saves it
// (and writes POSITION.INI) when it closes; and offers the single-instance claim and the
// required-field check. Inside the frame's MDI area the placement is that of its sub-window.
class ProcedureWindow : public QDialog {
  Q_OBJECT
 public:
  ProcedureWindow(WindowSession& session, const QString& procedureName, QWidget* parent = nullptr);
  ~ProcedureWindow() override;

  const QString& procedureName() const { return procedureName_; }
  WindowSession& session() { return session_; }
  Program& program() { return program_; }
  // The session's message service.
  MessageService& messages();

  // Also save the placement after every move or resize, not only at closing.
  void setSavePlacementOnMove(bool on) { savePlacementOnMove_ = on; }
  // Whether the placement is restored and saved at all (on by default).
  void setPlacementEnabled(bool on) { placementEnabled_ = on; }

  // Single instance: when the session's OpenWindows already holds this procedure's name with
  // a live window, that window is brought forward and false is returned (the
  // caller then drops this one without showing it). Otherwise this window is
  // registered under its name until it closes, and true is returned.
  bool claimSingleInstance();

  // The required-field check: the first enabled control whose content is
  // empty shows "Missing Information" with its prompt, gets the focus, and
  // false is returned. Controls are checked in the order given.
  bool checkRequired(const std::vector<std::pair<QWidget*, QString>>& controlsWithPrompts);

  // The widget whose placement is kept: the MDI sub-window around this
  // window when there is one, else the window itself.
  QWidget* placementWidget();

  // Brings a window forward: restored when minimised, raised and activated;
  // an MDI child's sub-window becomes the active one.
  static void bringForward(QWidget* w);

  void done(int result) override;
  void reject() override;
  void setVisible(bool visible) override;

 protected:
  // A modal window (a file dialog, a form, a question) is open over this one and
  // waits in an event loop of its own: closing this window then would delete the
  // dialog and the code waiting for it, so the window stays until it is answered.
  bool modalWindowOpenOver() const;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void restorePlacementOnce();
  void savePlacementNow();
  // Writes the placements to POSITION.INI, so that they outlast a crash of the program.
  void writePlacements();
  void leaveOpenWindows();

  WindowSession& session_;
  Program& program_;
  QString procedureName_;
  bool restored_ = false;
  bool savePlacementOnMove_ = false;
  bool placementEnabled_ = true;
  bool registered_ = false;
  bool closing_ = false;
  QWidget* watchedFrame_ = nullptr;
};

}  // namespace bv
