// The wider sweep of the update's fault schedules: random schedules of three faults of the
// device model (the test explores every schedule of up to two), on the virtual clock.
// Prints how many ran, how many ended Finished, and every schedule that ended Finished with
// the device not holding the file, apart from those in the model's stated limit (a byte
// added while an attempt was dropped). With three faults more streams can be a good run's
// (two bytes added, or a byte added and one lost): those are listed, to be read.
//
//   bench_schedules [--count N] [--seed S]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "unit/exchange/ScheduleExplorer.h"

using namespace exchange_runs;

int main(int argc, char** argv)
{
    unsigned long long count = 200000, seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--count")
            count = std::strtoull(argv[i + 1], nullptr, 10);
        else if (arg == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    std::printf("== fault schedules of three faults, %llu a device, seed %llu\n", count, seed);
    for (const bool card : {false, true}) {
        const std::string file = card ? ShortCardFile() : ShortEscFile();
        const RunEnd good = RunUpdateOver(card, file, DeviceSettings(card));
        const std::vector<Bytes> packets = Packets(Description(card).plan(file));
        std::size_t bytesOut = 2 * Description(card).handshake.size();
        for (const Bytes& p : packets) bytesOut += p.size() + 1;
        const std::vector<Fault> faults = FaultsOf(card, packets.size(), bytesOut, good.durationMs);
        std::mt19937_64 random(seed);
        std::uniform_int_distribution<std::size_t> pick(0, faults.size() - 1);
        for (const DeviceModel model : {DeviceModel{SimLoader::Checking, 0}, DeviceModel{SimLoader::Storing, 0},
                                        DeviceModel{SimLoader::Storing, 30}}) {
            Findings findings;
            for (unsigned long long n = 0; n < count; ++n) {
                Explore(card, file, {faults[pick(random)], faults[pick(random)], faults[pick(random)]}, findings, 0,
                        model);
            }
            std::printf("%s, %s: %llu schedules, %llu Finished, %llu in the stated limit (a byte added, an attempt not "
                        "taken), %llu with a byte added and one lost, %llu unseen on the line, %zu others outside the "
                        "guarantees\n",
                        card ? "program card" : "ESC", model.Name().c_str(),
                        static_cast<unsigned long long>(findings.schedules),
                        static_cast<unsigned long long>(findings.finished),
                        static_cast<unsigned long long>(findings.inTheStatedLimit),
                        static_cast<unsigned long long>(findings.addedAndLost),
                        static_cast<unsigned long long>(findings.unseenOnTheLine), findings.violations.size());
            for (std::size_t i = 0; i < findings.violations.size() && i < 25; ++i) {
                std::printf("  %s\n", findings.violations[i].c_str());
            }
        }
    }
    return 0;
}
