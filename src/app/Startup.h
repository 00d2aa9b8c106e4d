#pragma once

class QApplication;

namespace bv {

// The program's main line, from the working folder to the frame's close:
// returns the process's exit code.
int runBrenvolt(QApplication& app);

}  // namespace bv
