/*
 * Looks through the program's arguments once, from left to right, and hands back a finished text
 * at the first word that asks for one. It prints nothing and ends nothing itself; a result without
 * a text means the start can go on.
 */
#include "app/InformationOptions.h"

namespace InformationOptions {

namespace {

// Adjacent literals are joined with nothing between them, so each line carries its own line end.
// The option words are spelled out again in Answer and have to be kept in step by hand.
constexpr const char* kHelp = "Usage: Dravolen_Setup [--lang LANGUAGE] [--port NAME] [Qt's options]\n"
                              "The VELDO USB Link utility's window: finds the USB Link among the serial ports,\n"
                              "identifies the ESC or the program card behind it and updates its firmware.\n"
                              "\n"
                              "  --lang LANGUAGE  the window's language: en, de, zh_CN, zh_TW, ja, fr, es or it\n"
                              "                   (otherwise the system's)\n"
                              "  --port NAME      use this port alone as the USB Link (a path, or a name under\n"
                              "                   /dev) instead of searching; without it, a second window takes\n"
                              "                   the next link that no other program holds\n"
                              "  -h, --help       show this help and exit\n"
                              "  -V, --version    show the version and exit\n"
                              "Qt's own options, such as -platform, apply too.\n"
                              "\n"
                              "Environment:\n"
                              "  VELDO_LANG         the window's language, as --lang (which comes first)\n"
                              "  VELDO_EXTRA_PORTS  further ports to search, \"PATH[=VID:PID];...\"\n"
                              "  VELDO_TRACE        write a trace of the serial line into this file\n"
                              "\n"
                              "See Dravolen_Setup(1), veldo-link(1) and veldo-sim(1).\n";

}  // namespace

std::optional<std::string> Answer(const std::vector<std::string>& arguments, const std::string& version)
{
    // An index loop, since the body itself steps over a value: for "--lang", "-h", "-V" it visits
    // words 0 and 2 and answers with the version.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--lang" || word == "--port") {
            // When "--port" is the last word, i ends one past size(), which the < test still
            // stops.
            ++i;  // its value
        } else if (word == "-h" || word == "--help") {
            return kHelp;
        } else if (word == "-V" || word == "--version") {
            return "Dravolen_Setup " + version + "\n";
        }
    }
    return std::nullopt;
}

}  // namespace InformationOptions
