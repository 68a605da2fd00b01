// Every schedule of one and two faults of the device model, for a short file of each device
// (3 or 4 packets and the handshake), and every single fault under three watchdogs. The
// wider sweep with three faults is bench_schedules.
#include <gtest/gtest.h>

#include <cstdio>

#include "unit/exchange/ScheduleExplorer.h"

using namespace exchange_runs;

namespace {

void ExploreDevice(bool card, Findings& findings)
{
    const std::string file = card ? ShortCardFile() : ShortEscFile();
    const RunEnd good = RunUpdateOver(card, file, DeviceSettings(card));
    ASSERT_EQ(good.outcome, UpdateOutcome::Finished);
    const std::size_t packets = Packets(Description(card).plan(file)).size();
    // Bytes to the computer in a good run: each step's echo and reply, each packet's echo
    // and acknowledgement.
    std::size_t bytesOut = 2 * Description(card).handshake.size();
    for (const Bytes& p : Packets(Description(card).plan(file))) bytesOut += p.size() + 1;
    const std::vector<Fault> faults = FaultsOf(card, packets, bytesOut, good.durationMs);
    Explore(card, file, {}, findings);
    for (std::size_t i = 0; i < faults.size(); ++i) {
        Explore(card, file, {faults[i]}, findings);
        // A boot loader's watchdog: one the retries survive but not every settle, one a
        // refused attempt survives, and one every rule's quiet spell survives.
        for (const std::uint32_t watchdog : {1000u, 2080u, PatientWatchdogMs(card)}) {
            Explore(card, file, {faults[i]}, findings, watchdog);
        }
        for (std::size_t j = i + 1; j < faults.size(); ++j) {
            const Fault& a = faults[i];
            const Fault& b = faults[j];
            // Two answers to the same arrival are one fault, not two.
            if (a.kind == Fault::Kind::Device && b.kind == Fault::Kind::Device && a.exchange == b.exchange &&
                a.device.after == b.device.after) {
                continue;
            }
            if (a.kind != Fault::Kind::Device && b.kind != Fault::Kind::Device && a.index == b.index &&
                a.kind != Fault::Kind::Stray && b.kind != Fault::Kind::Stray) {
                continue;
            }
            Explore(card, file, {a, b}, findings);
        }
    }
}

}  // namespace

TEST(ScheduleExplorer, EveryScheduleOfTwoFaultsKeepsTheGuarantees)
{
    for (const bool card : {false, true}) {
        Findings findings;
        ExploreDevice(card, findings);
        std::printf("%s: %llu schedules explored, %llu ended Finished, %zu violations, %llu in the stated limit "
                    "(a byte added while an attempt was dropped)\n",
                    card ? "program card" : "ESC", static_cast<unsigned long long>(findings.schedules),
                    static_cast<unsigned long long>(findings.finished), findings.violations.size(),
                    static_cast<unsigned long long>(findings.inTheStatedLimit));
        for (std::size_t i = 0; i < findings.violations.size() && i < 30; ++i) ADD_FAILURE() << findings.violations[i];
        EXPECT_TRUE(findings.violations.empty());
    }
}
