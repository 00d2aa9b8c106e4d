#pragma once
#include <QString>

class QWidget;

namespace bv {

class IniFile;

// A window's placement lives in POSITION.INI in a section named after its
// procedure, with the keys "XPos", "YPos", "Width", "Height" and "Maximize".

// Moves and sizes the window as saved; a missing section leaves the design placement.
void restorePlacement(QWidget* w, IniFile& ini, const QString& section);
// Saves the window's placement; does nothing while it is minimised, maximised or hidden,
// so that the last normal placement is kept.
void savePlacement(const QWidget* w, IniFile& ini, const QString& section);

}  // namespace bv
