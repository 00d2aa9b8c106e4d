#pragma once
#include <QString>

class QWidget;

namespace bv {

class IniFile;

// A window's placement lives in POSITION.INI in a section named after its
// procedure, with the keys "XPos", "YPos", "Width", "Height" and "Maximize".
// For a top-level window XPos and YPos are the top left corner of its frame on
// the screen, for an MDI child the corner of its sub-window in the MDI area;
// Width and Height are the size inside the frame. What is saved is restored as
// the same thing, so a window opens where it was closed.

// Moves and sizes the window as saved; a missing section leaves the design placement.
// A top-level window is kept on a screen: one stored off every screen (or
// partly off) comes back whole onto the nearest one. Best called before the
// window is first shown.
void restorePlacement(QWidget* w, IniFile& ini, const QString& section);
// Saves the window's placement; does nothing while it is minimised, maximised or hidden,
// so that the last normal placement is kept.
void savePlacement(const QWidget* w, IniFile& ini, const QString& section);

}  // namespace bv
