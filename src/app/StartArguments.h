#pragma once
// The window program's command line, read before the GUI starts: --help and
// --version are answered at once, an unknown argument is refused, and the
// toolkit's own options (-platform, -display, -session, ...) are let through.
#include <cstdio>
#include <optional>

namespace bv {

// Starts another copy even when one already runs on the data folder.
inline constexpr const char* kNewInstanceOption = "--new-instance";

// The exit status when the command line was answered here (help and version
// printed to `out`: 0; a one-line usage to `err`: 2), or nullopt when the
// program is to start. Nothing is created and no window is opened here.
std::optional<int> answerStartArguments(int argc, const char* const* argv, std::FILE* out,
                                        std::FILE* err);

}  // namespace bv
