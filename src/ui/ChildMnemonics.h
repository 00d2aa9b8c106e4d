#pragma once
// The Alt+letter keys of the windows inside the frame's MDI area. The frame's
// menu bar and the active child window live in one top-level window, so Qt
// would find a letter such as "&Reset" and "&Reports" twice and give the first
// press to the menu bar. Here the active child's own controls are asked first:
// a letter that one of its controls carries never reaches the menu bar.
//
// Within the child the keys behave as in a dialog: a button whose letter is
// its own is pressed (a radio button or check box also takes the focus), a
// label gives the focus to its buddy, a group box to its checked or first
// control, a tab label selects its tab. A letter that several controls share
// moves the focus to the next of them in the tab order, pressing nothing. A
// letter whose controls are all disabled does nothing. Letters the child does
// not use go on to the menu bar as before, and a shortcut of the focused
// control itself (such as a list's Alt+M) keeps its key.
//
// So that every menu can still be reached from the keyboard, Alt pressed and
// released alone enters the menu bar, where the letter then opens its menu.
class QMdiArea;
class QMenuBar;

namespace bv {

// Installs the rule for every child window of `area`, for the area's lifetime.
void installChildMnemonics(QMdiArea* area);

// Alt pressed and released alone enters the menu bar (its letters then open the menus).
void enterMenuBarByAlt(QMenuBar* bar);

}  // namespace bv
