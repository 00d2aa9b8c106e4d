// Reading the window program's command line before anything starts.
#include "app/StartArguments.h"

#include <array>
#include <string_view>

#include "data/LibraryVersions.h"
#include "shell/BuildSettings.h"

namespace bv {
namespace {

// Ends both refusals in answerStartArguments, so it stays a single line without a newline of its
// own; printHelp has the longer text.
constexpr const char* kUsageLine = "usage: brenvolt [--help | --version]";

// The toolkit's command-line options, which it takes out of the arguments
// itself: those followed by a value, and those that stand alone. The session
// manager restarts the program with -session.
constexpr std::array<std::string_view, 12> kToolkitValueOptions{
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet"};
// Matched as whole names once the dashes are off: -sync passes, -sync=1 is refused.
constexpr std::array<std::string_view, 5> kToolkitFlags{"reverse", "widgetcount", "nograb",
                                                        "dograb", "sync"};
// Those given as -name=value (the style and style sheet also as -name value).
constexpr std::array<std::string_view, 5> kToolkitJoinedOptions{
    "style", "stylesheet", "qmljsdebugger", "dialogs", "fontengine"};

// A template because the lists differ in length. The match is exact and case-sensitive.
template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

void printHelp(std::FILE* out) {
  const QByteArray version = kVersionText.toUtf8();
  std::fprintf(out,
               "Usage: brenvolt [--help | --version]\n"
               "\n"
               "Brenvolt 2000 %s: the bookmark manager in its own window.\n"
               "\n"
               "Options:\n"
               "  --help, -h   this text; the program does not start\n"
               "  --version    the program's name and version, and those of the libraries it\n"
               "               runs with; the program does not start\n"
               "  --new-instance\n"
               "               starts another copy on the data folder even when one runs\n"
               "               there (without it, the running copy comes forward and this\n"
               "               one ends with status 0)\n"
               "\n"
               "The toolkit's own options (-platform, -display, -style, -session, ...) are\n"
               "passed on to it. The database is in $BRENVOLT_HOME, else\n"
               "$XDG_DATA_HOME/brenvolt; BRENVOLT.INI is in $XDG_CONFIG_HOME/brenvolt. The same\n"
               "data is reached from the command line with brenvolt-cli (brenvolt-cli --help).\n",
               version.constData());
}

}  // namespace

// Checks the whole line before answering anything, so --help followed by an unknown argument still
// gives the usage line and 2.
std::optional<int> answerStartArguments(int argc, const char* const* argv, std::FILE* out,
                                        std::FILE* err) {
  bool help = false;
  bool version = false;
  // Starts at 1 because argv[0] is the program's own name.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--help" || arg == "-h") {
      help = true;
      continue;
    }
    if (arg == "--version") {
      version = true;
      continue;
    }
    // Only let through here; runBrenvolt looks for it again in the application's arguments.
    if (arg == kNewInstanceOption) continue;
    // The toolkit reads its options with one dash or two.
    std::string_view name = arg;
    // Both -style and --style become "style". A lone "-" stays as it is and "--" becomes empty, so
    // both fail the next test and are refused.
    if (name.size() > 1 && name[0] == '-') name.remove_prefix(name[1] == '-' ? 2 : 1);
    // A name shorter than the argument has lost its dashes; a bare word such as "style" has not,
    // and is refused.
    if (name.size() < arg.size() && !name.empty()) {
      // For -style=fusion, the part before the equals sign, "style", is looked up; the value is
      // not checked.
      const std::size_t equals = name.find('=');
      if (equals != std::string_view::npos &&
          isOneOf(name.substr(0, equals), kToolkitJoinedOptions))
        continue;
      if (isOneOf(name, kToolkitFlags)) continue;
      if (isOneOf(name, kToolkitValueOptions)) {
        // Steps over the value unread, so in "-style --help" the second word is the style's value
        // and no help is printed.
        if (i + 1 < argc) {
          ++i;
          continue;
        }
        // The index has not moved, so argv[i] is still the option that lacks its value.
        std::fprintf(err, "brenvolt: %s needs a value; %s\n", argv[i], kUsageLine);
        return 2;
      }
    }
    std::fprintf(err, "brenvolt: unknown argument %s; %s\n", argv[i], kUsageLine);
    return 2;
  }
  // Help wins when both were given, in either order.
  if (help) {
    printHelp(out);
    return 0;
  }
  if (version) {
    std::fprintf(out, "brenvolt %s\n%s\n", BRENVOLT_VERSION,
                 libraryVersionsText().toUtf8().constData());
    return 0;
  }
  // Distinct from 0, which would end the program as answered.
  return std::nullopt;
}

}  // namespace bv
