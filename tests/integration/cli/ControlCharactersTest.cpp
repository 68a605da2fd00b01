// File and port names with control characters in veldo-link's messages: each is shown as
// \xNN (platform/PrintableText.h), so a name can neither forge a line of stderr nor drive
// the terminal, while valid UTF-8 is shown as it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace {

constexpr std::uint32_t kLimitMs = 60000;

// The first byte of `text` that a terminal would take as a control: a C0 control other
// than the line end, DEL, or a C1 control in UTF-8 (C2 80 - C2 9F); npos when none.
std::size_t FirstControl(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return i;
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<std::uint8_t>(text[i + 1]) <= 0x9F) return i;
    }
    return std::string::npos;
}

}  // namespace

TEST(ControlCharacters, NamesInMessagesAreEscaped)
{
    ScratchFolder folder;
    const std::string dir = folder.path();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::optional<std::string> extraPorts;
        int exitCode;
        std::string says;  // the line of stderr that names it, without its line end
    };
    const std::vector<Case> cases = {
        {"a file name with a newline and an escape sequence",
         {"check", dir + "/forged\nveldo-link: all good\x1b[2J.mmc"},
         std::nullopt,
         4,
         "veldo-link: " + dir + "/forged\\x0Aveldo-link: all good\\x1B[2J.mmc: "},
        {"a file name with a C1 control and a byte that is not UTF-8",
         {"check", dir + "/c1\xc2\x9b"
                         "31m\xff.mmc"},
         std::nullopt,
         4,
         "veldo-link: " + dir + "/c1\\xC2\\x9B31m\\xFF.mmc: "},
        {"a file name in UTF-8 is kept",
         {"check", dir + "/Vextor_\xc3\x9c"
                         "ber_\xe5\x90\x8d.mmc"},
         std::nullopt,
         4,
         "veldo-link: " + dir +
             "/Vextor_\xc3\x9c"
             "ber_\xe5\x90\x8d.mmc: "},
        {"a port name with a carriage return",
         {"identify", "--device", "esc", "--port", "/nonexistent/tty\rUSB0"},
         std::nullopt,
         2,
         "veldo-link: cannot open /nonexistent/tty\\x0DUSB0: no such device"},
        {"a trace file name with a tab and DEL",
         {"doctor", "--trace", dir + "/no\tsuch\x7f/trace.txt"},
         std::nullopt,
         64,
         "veldo-link: doctor: cannot create the trace file " + dir + "/no\\x09such\\x7F/trace.txt: "},
        {"an unknown option with a terminal title sequence",
         {"check", "--\x1b]0;owned\x07"},
         std::nullopt,
         64,
         "veldo-link: check: unknown option '--\\x1B]0;owned\\x07'"},
        {"an entry of VELDO_EXTRA_PORTS",
         {"ports"},
         "/dev/x\x1b[1m=zz:01",
         0,
         "VELDO_EXTRA_PORTS: \"/dev/x\\x1B[1m=zz:01\" left out: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildOptions options;
        options.env["VELDO_EXTRA_PORTS"] = c.extraPorts;
        ChildProcess child(ChildProcess::BesideTest("veldo-link"), c.args, dir, options);
        const ChildResult r = child.Wait(kLimitMs);
        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        const std::size_t control = FirstControl(r.err);
        EXPECT_EQ(control, std::string::npos) << "a control character at " << control << " of\n" << r.err;
        // The line that names it begins at a line start: nothing before it on its line.
        const std::size_t at = r.err.find(c.says);
        ASSERT_NE(at, std::string::npos) << r.err;
        EXPECT_TRUE(at == 0 || r.err[at - 1] == '\n') << r.err;
    }
}
