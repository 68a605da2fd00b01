// veldo-link flash with a file whose name is for another model than the identified device,
// run as processes against simulated links: refused with status 4 and nothing sent unless
// --force; a name of the same model, of no known model, or a device without an identity
// (fix mode) goes on.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/SampleUpdateFiles.h"
#include "support/ScratchFolder.h"

namespace {

using Identity = std::array<std::uint8_t, 7>;

constexpr Identity kVextor = {11, 0x40, 0x81, 4, 0, 3, 0};  // Vextor_V1.4
constexpr Identity kT4 = {10, 0x40, 0x83, 3, 0, 0, 0};      // 1-8 ESC T4 V2.3
constexpr Identity kCard = {0, 0, 0, 0, 0, 3, 0};           // VELDO KVR V1.30
const std::string kCardFile = "0003AABBCC0001DD\r\n";

// One row is one run of the command: what the simulated device is and how it answers, the
// arguments, then the outcome expected. A row with status 4 is checked as a refusal, and any other
// row as a completed update.
struct Case {
    const char* name;
    SimDevice device;
    Identity identity;
    bool identityAnswers;
    const char* choice;  // --device
    const char* fileName;
    std::vector<std::string> options;
    int status;
    // Only the middle of the expected message: it starts at the bare file name, and the test puts
    // the program name and the folder before it and the --force hint after it.
    std::string err;  // for status 4
};

// clang-format off
const Case kCases[] = {
    {"ESC file of another ESC model", SimDevice::Esc, kVextor, true, "esc", "Plavo_V1.6.mmc", {}, 4,
     "Plavo_V1.6.mmc is for Plavo ESCs; the connected ESC is a Vextor (Vextor_V1.4)"},
    {"T4V2 file for a 1-8 ESC T4", SimDevice::Esc, kT4, true, "esc", "t4v2_v2.1.mmc", {}, 4,
     "t4v2_v2.1.mmc is for T4V2 ESCs; the connected ESC is a 1-8 ESC T4 (1-8 ESC T4 V2.3)"},
    {"card file of an ESC model", SimDevice::ProgramCard, kCard, true, "card", "Vextor_V1.5.xup", {}, 4,
     "Vextor_V1.5.xup is for Vextor ESCs; the connected program card is a VELDO KVR (VELDO KVR V1.30)"},
    {"fix mode, the ESC identified", SimDevice::EscFixOnly, kVextor, true, "fix", "Cirrel_V1.5.mmc", {}, 4,
     "Cirrel_V1.5.mmc is for Cirrel ESCs; the connected ESC is a Vextor (Vextor_V1.4)"},
    {"ESC file of another model, --force", SimDevice::Esc, kVextor, true, "esc", "Plavo_V1.6.mmc", {"--force"}, 0, ""},
    {"card file of an ESC model, --force", SimDevice::ProgramCard, kCard, true, "card", "Vextor_V1.5.xup", {"--force"}, 0, ""},
    {"the same model", SimDevice::Esc, kVextor, true, "esc", "9KV2_Vextor_V1.5R.mmc", {}, 0, ""},
    {"no known model", SimDevice::Esc, kVextor, true, "esc", "Vextorious_V1.5.mmc", {}, 0, ""},
    {"fix mode, the ESC not identified", SimDevice::EscFixOnly, kVextor, false, "fix", "Plavo_V1.6.mmc", {}, 0, ""},
};
// clang-format on

// Each case on its own simulated link, all at once.
TEST(FlashFileForAnotherModel, RefusedUnlessForcedAndNothingIsSent)
{
    // Locals are destroyed in reverse order, so the child processes go first, then the simulators,
    // and the folder with their files last.
    ScratchFolder folder;
    // The index ties everything together: sims[i], runs[i] and the subfolder named i all belong to
    // kCases[i], so each pass must push exactly one of each.
    std::vector<std::unique_ptr<DeviceSimulator>> sims;
    std::vector<std::unique_ptr<ChildProcess>> runs;
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SimSettings settings;
        settings.device = c.device;
        settings.identity = c.identity;
        // A device that never answers the identity request leaves the command no model to compare
        // with the file name.
        if (!c.identityAnswers) settings.Fault(SimExchange::Identity) = {.kind = SimFaultKind::Silent};
        sims.push_back(std::make_unique<DeviceSimulator>(settings));
        ASSERT_TRUE(sims.back()->Start());
        const bool card = c.device == SimDevice::ProgramCard;
        // The index as subfolder keeps apart rows that share a file name, such as the three with
        // Plavo_V1.6.mmc, while the name itself, which the check depends on, stays unchanged. The
        // content suits the device even where the name does not.
        const std::string file = folder.Write(std::to_string(i) + "/" + c.fileName, card ? kCardFile : CrLf(kEscLines));
        std::vector<std::string> args = {"flash", "--device", c.choice, file, "--port", sims.back()->Path()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        runs.push_back(std::make_unique<ChildProcess>(ChildProcess::BesideTest("veldo-link"), args));
    }
    // A second loop, because waiting in the first would run the cases one after another.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(c.name);
        const ChildResult r = runs[i]->Wait(120000);
        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, c.status) << r.err;
        const SimRecord record = sims[i]->Record();
        const bool card = c.device == SimDevice::ProgramCard;
        if (c.status == 4) {
            // A refusal is reported on stderr alone.
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "veldo-link: " + folder.path() + "/" + std::to_string(i) + "/" + c.err +
                                 ": nothing was sent (--force sends it anyway)\n");
            // The device was found and identified, and then left alone.
            EXPECT_GE(record.Requests(SimExchange::Identity), 1u);
            // Counted apart from the packets: an empty packet list would not show that the step
            // requests were held back too.
            EXPECT_EQ(record.Requests(card ? SimExchange::CardStep1 : SimExchange::EscStep2), 0u);
            if (card) {
                EXPECT_EQ(record.Requests(SimExchange::CardStep2), 0u);
            }
            EXPECT_TRUE(record.packets.empty());
            continue;
        }
        // rfind from position 0 matches only at the start, so Finished must be the whole first
        // line; more output may follow.
        EXPECT_EQ(r.out.rfind("Finished\n", 0), 0u) << r.out;
        // An ESC file gives one packet per line, while the single line of kCardFile gives two.
        EXPECT_EQ(record.AcceptedPackets().size(), card ? 2u : kEscLines.size());
    }
}

// --json: the refusal is the result, with both models in its reason.
TEST(FlashFileForAnotherModel, JsonResultNamesBothModels)
{
    ScratchFolder folder;
    // The default settings answer as an ESC with the identity Vextor_V1.4, which the expected
    // texts below rely on.
    DeviceSimulator sim{SimSettings{}};
    ASSERT_TRUE(sim.Start());
    const std::string file = folder.Write("Plavo_V1.6.mmc", CrLf(kEscLines));
    ChildProcess child(ChildProcess::BesideTest("veldo-link"),
                       {"flash", "--device", "esc", file, "--port", sim.Path(), "--json"});
    const ChildResult r = child.Wait(120000);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 4) << r.err;
    // With exceptions off, output that is not exactly one JSON value yields a discarded value, and
    // the next check fails and prints it.
    const nlohmann::json result = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(result.is_object()) << r.out;
    // The message opens with the full path as passed on the command line; only the reason's text
    // adds the --force hint.
    const std::string text = file + " is for Plavo ESCs; the connected ESC is a Vextor (Vextor_V1.4)";
    EXPECT_EQ(result["type"], "result");
    EXPECT_EQ(result["outcome"], "refused");
    EXPECT_EQ(result["exit_status"], 4);
    EXPECT_EQ(result["message"], text);
    EXPECT_EQ(result["reason"]["text"], text + " (--force sends it anyway)");
    EXPECT_EQ(result["reason"]["file_model"], "Plavo");
    EXPECT_EQ(result["reason"]["device_model"], "Vextor");
    EXPECT_EQ(result["reason"]["device_name"], "Vextor_V1.4");
    EXPECT_EQ(result["packets_sent"], 0);
    EXPECT_EQ(result["bytes_sent"], 0);
    EXPECT_EQ(result["packets"], kEscLines.size()) << "the file itself was checked and accepted";
    // The counts above are the command's own report; the simulator's record confirms them from the
    // device's side.
    EXPECT_TRUE(sim.Record().packets.empty());
    EXPECT_EQ(sim.Record().Requests(SimExchange::EscStep2), 0u);
}

}  // namespace
