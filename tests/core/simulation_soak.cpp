// ./dev soak [N]: N random sequences of the simulation (simulation.h) from a
// random first seed; a progress line, then simulated task-days, events and
// violations. A failure prints its seed and the shortest event list that still fails.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "simulation.h"

int main(int argc, char** argv) {
    // Without a first argument 1000 sequences are played; a non-numeric argument gives 0 to atoll,
    // so nothing runs.
    const long long count = argc > 1 ? std::atoll(argv[1]) : 1000;
    const std::uint64_t first =
        argc > 2 ? std::strtoull(argv[2], nullptr, 10) : (std::uint64_t{std::random_device{}()} << 20);
    double taskDays = 0;
    unsigned long long events = 0, starts = 0, violations = 0;
    const auto began = std::chrono::steady_clock::now();
    for (long long i = 0; i < count; ++i) {
        // Seeds count up from the first, so seed 57 with count 1 replays exactly the failing
        // sequence.
        const std::uint64_t seed = first + static_cast<std::uint64_t>(i);
        const simulation::Sequence sequence = simulation::randomSequence(seed);
        const simulation::Outcome outcome = simulation::play(sequence);
        taskDays += outcome.taskDays;
        events += outcome.events;
        starts += outcome.starts;
        if (!outcome.violations.empty()) {
            violations += outcome.violations.size();
            std::printf("\nseed %llu:\n", static_cast<unsigned long long>(seed));
            for (const std::string& v : outcome.violations) std::printf("  %s\n", v.c_str());
            // The shortest failing list is played again to print the violations it still shows.
            const simulation::Sequence shortest = simulation::shrink(sequence);
            std::printf("shortest event list that still fails:\n%s\n", simulation::describe(shortest).c_str());
            for (const std::string& v : simulation::play(shortest).violations) std::printf("  %s\n", v.c_str());
        }
        // Progress is printed every 100 sequences and after the last; the carriage return
        // overwrites one line, and the flush shows it without a newline.
        if ((i + 1) % 100 == 0 || i + 1 == count) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            std::printf("\r%lld/%lld sequences, %.0f task-days, %llu events, %llu starts, %llu violations, %.0f s",
                        i + 1, count, taskDays, events, starts, violations, seconds);
            std::fflush(stdout);
        }
    }
    std::printf("\nseeds %llu to %llu: %.0f simulated task-days, %llu events, %llu starts, %llu violations\n",
                static_cast<unsigned long long>(first), static_cast<unsigned long long>(first + count - 1), taskDays,
                events, starts, violations);
    // A nonzero exit status marks any violation.
    return violations == 0 ? 0 : 1;
}
