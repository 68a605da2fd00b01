// Every schedule of one and two faults of the device model, for a short file of each device
// (3 or 4 packets and the handshake), and every single fault under three watchdogs. The
// wider sweep with three faults is bench_schedules.
#include <gtest/gtest.h>

#include <cstdio>

#include "unit/exchange/ScheduleExplorer.h"

using namespace exchange_runs;

namespace {

// Which pairs of faults run: all of them, or every Nth in a sanitizer's build.
#ifdef VELDO_EXPLORER_PAIR_STRIDE
constexpr std::size_t kPairStride = VELDO_EXPLORER_PAIR_STRIDE;
#else
constexpr std::size_t kPairStride = 1;
#endif

void ExploreDevice(bool card, const DeviceModel& model, bool pairs, Findings& findings)
{
    const std::string file = card ? ShortCardFile() : ShortEscFile();
    SimSettings settings = DeviceSettings(card);
    settings.loader = model.loader;
    settings.answerDelayMs = model.answerDelayMs;
    const RunEnd good = RunUpdateOver(card, file, settings);
    ASSERT_EQ(good.outcome, UpdateOutcome::Finished)
        << model.Name() << ": " << (good.boxes.empty() ? "" : good.boxes[0]);
    const std::size_t packets = Packets(Description(card).plan(file)).size();
    // Bytes to the computer in a good run: each step's echo and reply, each packet's echo
    // and acknowledgement.
    std::size_t bytesOut = 2 * Description(card).handshake.size();
    for (const Bytes& p : Packets(Description(card).plan(file))) bytesOut += p.size() + 1;
    const std::vector<Fault> faults = FaultsOf(card, packets, bytesOut, good.durationMs);
    Explore(card, file, {}, findings, 0, model);
    std::size_t pairsSeen = 0;
    for (std::size_t i = 0; i < faults.size(); ++i) {
        Explore(card, file, {faults[i]}, findings, 0, model);
        // A boot loader's watchdog: one the retries survive but not every settle, one a
        // refused attempt survives, and one every rule's quiet spell survives.
        for (const std::uint32_t watchdog : {1000u, 2080u, PatientWatchdogMs(card)}) {
            Explore(card, file, {faults[i]}, findings, watchdog, model);
        }
        if (!pairs) continue;
        for (std::size_t j = i + 1; j < faults.size(); ++j) {
            if (++pairsSeen % kPairStride != 0) continue;
            const Fault& a = faults[i];
            const Fault& b = faults[j];
            // Two answers to the same arrival are one fault, not two.
            if (a.kind == Fault::Kind::Device && b.kind == Fault::Kind::Device && a.exchange == b.exchange &&
                a.device.after == b.device.after) {
                continue;
            }
            const bool byByte = [](const Fault& f) {
                return f.kind == Fault::Kind::Lost || f.kind == Fault::Kind::Again || f.kind == Fault::Kind::Changed;
            }(a) && [](const Fault& f) {
                return f.kind == Fault::Kind::Lost || f.kind == Fault::Kind::Again || f.kind == Fault::Kind::Changed;
            }(b);
            if (byByte && a.index == b.index) continue;
            Explore(card, file, {a, b}, findings, 0, model);
        }
    }
}

void Report(const char* what, bool card, const DeviceModel& model, const Findings& findings)
{
    std::printf("%s, %s, %s: %llu schedules, %llu Finished, %zu violations, %llu in the stated limit, %llu lenient "
                "loader's missed bytes, %llu unseen on the line\n",
                what, card ? "program card" : "ESC", model.Name().c_str(),
                static_cast<unsigned long long>(findings.schedules), static_cast<unsigned long long>(findings.finished),
                findings.violations.size(), static_cast<unsigned long long>(findings.inTheStatedLimit),
                static_cast<unsigned long long>(findings.lenientMissed),
                static_cast<unsigned long long>(findings.unseenOnTheLine));
    for (std::size_t i = 0; i < findings.violations.size() && i < 30; ++i) ADD_FAILURE() << findings.violations[i];
    EXPECT_TRUE(findings.violations.empty());
}

// The device's own time to answer: none, 1 ms, just under and just over one short packet's
// echo (11.5 ms), 30 ms, and half the reply limit (a sanitizer's build: three of them).
#ifdef VELDO_EXPLORER_PAIR_STRIDE
constexpr std::uint32_t kAnswerDelaysMs[] = {0, 13, 1000};
#else
constexpr std::uint32_t kAnswerDelaysMs[] = {0, 1, 11, 13, 30, 1000};
#endif

}  // namespace

// Every pair of faults, for the two loaders a file format allows, answering at once; and for
// a storing loader that takes longer than a packet's echo to answer.
TEST(ScheduleExplorer, EveryScheduleOfTwoFaultsKeepsTheGuarantees)
{
    for (const bool card : {false, true}) {
        for (const DeviceModel model : {DeviceModel{SimLoader::Checking, 0}, DeviceModel{SimLoader::Storing, 0},
                                        DeviceModel{SimLoader::Storing, 30}}) {
            Findings findings;
            ExploreDevice(card, model, /*pairs=*/true, findings);
            Report("two faults", card, model, findings);
        }
    }
}

// Every single fault, under three watchdogs, for every loader at every pace of the model.
TEST(ScheduleExplorer, EverySingleFaultAtEveryPaceKeepsTheGuarantees)
{
    for (const bool card : {false, true}) {
        for (const SimLoader loader : {SimLoader::Lenient, SimLoader::Checking, SimLoader::Storing}) {
            for (const std::uint32_t delay : kAnswerDelaysMs) {
                const DeviceModel model{loader, delay};
                Findings findings;
                ExploreDevice(card, model, /*pairs=*/false, findings);
                Report("one fault", card, model, findings);
            }
        }
    }
}
