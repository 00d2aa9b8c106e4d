#pragma once
// What the window manager puts around a top-level window (its frame and title
// bar), as far as the program can know it before the window is framed.
#include <QMargins>
#include <QString>

class QWidget;

namespace bv {

// The frame's margins around the client area of `w`: its own once it is
// framed, else those of another framed window of the program, else an
// allowance for a common frame.
QMargins frameMargins(const QWidget* w);

// The margins that a framed window of the program shows now (never a guess);
// zero when none is framed, so that unframed windows are taken as they are.
QMargins measuredFrameMargins(const QWidget* except = nullptr);

// The client width of `w` at which the title bar shows `title` whole: the
// text in the title bar's font, the icon and buttons beside it and the frame's sides.
int widthForTitle(const QWidget* w, const QString& title);

}  // namespace bv
