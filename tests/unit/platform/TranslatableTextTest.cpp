// The core's texts in the process's language: placeholders filled in a translation's order,
// English while no translator is set (the command line's case), and every word of the
// connection check's report and of why a port does not open passed through the translator.
#include <gtest/gtest.h>

#include <string>

#include "link/ConnectionDiagnosis.h"
#include "link/ConnectionFindings.h"
#include "platform/TranslatableText.h"

namespace {

TEST(FillText, PlaceholdersInAnyOrder)
{
    struct Case {
        const char* pattern;
        const char* filled;
    };
    const Case cases[] = {
        {"cannot open %1: ", "cannot open /dev/ttyUSB0: "},
        {"%2 then %1", "b then /dev/ttyUSB0"},
        {"%1 and %1 again", "/dev/ttyUSB0 and /dev/ttyUSB0 again"},
        {"100% sure, %3 unknown", "100% sure, %3 unknown"},  // no value: left as it stands
        {"%0 and %", "%0 and %"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FillText(c.pattern, {"/dev/ttyUSB0", "b"}), c.filled) << c.pattern;
    // A value holding a placeholder is not filled again.
    EXPECT_EQ(FillText("%1 %2", {"%2", "x"}), "%2 x");
}

// Marks every text it is asked for, so a line of a report that holds no mark holds no word
// of ours.
class MarkingTranslator {
public:
    MarkingTranslator()
    {
        SetTextTranslator(
            [](const char* context, const char* text) { return "<" + std::string(context) + ":" + text + ">"; });
    }
    ~MarkingTranslator() { SetTextTranslator({}); }
};

ConnectionFindings SomeFindings()
{
    ConnectionFindings findings;
    findings.ports.push_back({"ttyUSB0", "/dev/ttyUSB0", "usb#vid_10c4&pid_ea60#0001#/dev/ttyUSB0",
                              "CP2102 USB to UART", false, false, "cannot open /dev/ttyUSB0: busy", "cp210x"});
    findings.otherPorts = 2;
    MachineFindings machine;
    machine.portlessLinks.push_back({"1-1.2", "10c4:ea60", "VELDO USB Link", "usbfs"});
    machine.user = {"pilot", 1000, {"pilot", "plugdev"}};
    machine.udevRule = {false, "", true};
    machine.services.push_back({"ModemManager", "ModemManager (probes serial ports)", 42});
    findings.machine = machine;
    return findings;
}

TEST(TranslatableText, EnglishWithoutATranslator)
{
    SetTextTranslator({});
    EXPECT_EQ(TranslatedText("ConnectionCheck", "yes"), "yes");
    const std::string report = FormatConnectionReport(SomeFindings());
    EXPECT_EQ(report.find('<'), std::string::npos) << report;
    EXPECT_EQ(report.substr(0, report.find('\n')), "The USB Link cannot be used: why is said below.");
}

TEST(TranslatableText, EveryLineOfTheReportGoesThroughTheTranslator)
{
    const MarkingTranslator marking;
    const std::string report = FormatConnectionReport(SomeFindings());
    std::size_t start = 0;
    int lines = 0;
    while (start < report.size()) {
        const std::size_t end = report.find('\n', start);
        const std::string line = report.substr(start, end - start);
        start = end == std::string::npos ? report.size() : end + 1;
        // Lines of values alone (a port's name and description, its device path) are indented
        // by two or four spaces and hold none of our words; so does an empty line.
        if (line.empty() ||
            (line.rfind("  ", 0) == 0 && line.find("opens:") == std::string::npos &&
             line.find("driver:") == std::string::npos && line.find("USB Link (USB") == std::string::npos))
            continue;
        ++lines;
        EXPECT_NE(line.find("<ConnectionCheck:"), std::string::npos) << "not translated: " << line;
    }
    EXPECT_GE(lines, 10);
}

TEST(TranslatableText, WhyAPortDoesNotOpenGoesThroughTheTranslator)
{
    const MarkingTranslator marking;
    for (const SerialLine::OpenFailure failure :
         {SerialLine::OpenFailure::Missing, SerialLine::OpenFailure::PermissionDenied, SerialLine::OpenFailure::Busy,
          SerialLine::OpenFailure::NotATerminal}) {
        const std::string text =
            ExplainOpenFailure("/nonexistent/ttyUSB9", {failure, 0}, "/nonexistent", "/nonexistent");
        EXPECT_EQ(text.rfind("<ConnectionCheck:cannot open %1: >", 0), std::string::npos) << text;  // filled
        EXPECT_EQ(text.rfind("<ConnectionCheck:cannot open ", 0), 0u) << text;
        EXPECT_NE(text.find("<ConnectionCheck:", 20), std::string::npos) << text;
    }
}

}  // namespace
