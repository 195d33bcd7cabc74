// Simulates the coefficient's confidence belt over its whole grid and writes
// it as the C++ table measurement/coefficient_belt_table.inc, compiled into
// the program. The simulation is seeded, so the table is the same on every
// run; tests/measurement/coefficient_belt_test.cpp checks a few columns of it
// against a fresh simulation.
//
//   make_coefficient_belt OUTPUT.inc
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "measurement/belt_simulation.h"
#include "measurement/coefficient_belt_grid.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_coefficient_belt OUTPUT.inc\n");
        return 2;
    }
    using vantrel::kBeltSegments;
    std::vector<std::vector<vantrel::Range>> columns(kBeltSegments.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) {
        workers.emplace_back([&] {
            for (std::size_t j; (j = next++) < kBeltSegments.size();)
                columns[j] = vantrel::simulate_belt_column(kBeltSegments[j]);
        });
    }
    for (std::thread& worker : workers)
        worker.join();

    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by tools/make_coefficient_belt: the central 95 %% of simulated\n"
                      "// coefficients, {low, high}, for each number of segments (rows) and spread\n"
                      "// of the gaps (columns) of coefficient_belt_grid.h.\n");
    for (std::size_t j = 0; j < kBeltSegments.size(); ++j) {
        std::fprintf(out, "// %d segments\n{", kBeltSegments[j]);
        for (std::size_t i = 0; i < columns[j].size(); ++i)
            std::fprintf(out, "%s{%.6f, %.6f},", i % 4 == 0 ? "\n    " : " ", columns[j][i].low,
                         columns[j][i].high);
        std::fprintf(out, "\n},\n");
    }
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
