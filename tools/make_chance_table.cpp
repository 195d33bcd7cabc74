// Simulates the quantiles of random chains' coefficients for every number
// of segments of the chance grid and writes them as the C++ table
// measurement/chance_table.inc, compiled into the program. The simulation
// is seeded, so the table is the same on every run, whatever the number of
// threads; tests/measurement/coefficient_reading_test.cpp checks the
// figures read from it against fresh simulations.
//
//   make_chance_table OUTPUT.inc
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "measurement/chance_grid.h"
#include "measurement/chance_simulation.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_chance_table OUTPUT.inc\n");
        return 2;
    }
    using vantrel::kChanceSegments;
    std::vector<std::vector<double>> rows(kChanceSegments.size());
    // The longest chains first: they take longest.
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) {
        workers.emplace_back([&] {
            for (std::size_t done; (done = next++) < kChanceSegments.size();) {
                const std::size_t j = kChanceSegments.size() - 1 - done;
                rows[j] = vantrel::simulate_chance_row(kChanceSegments[j],
                                                       vantrel::chance_chains(kChanceSegments[j]));
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    rows.push_back(vantrel::normal_chance_row());

    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by tools/make_chance_table: quantiles of the coefficient of random\n"
                      "// chains, as (P - mean) / sd, for each number of segments (rows) at the\n"
                      "// probabilities (columns) of chance_grid.h; the last row is the normal law.\n");
    for (std::size_t j = 0; j < rows.size(); ++j) {
        if (j < kChanceSegments.size())
            std::fprintf(out, "// %d segments\n{", kChanceSegments[j]);
        else
            std::fprintf(out, "// the normal law, for endlessly long chains\n{");
        for (std::size_t i = 0; i < rows[j].size(); ++i)
            std::fprintf(out, "%s%.7f,", i % 8 == 0 ? "\n    " : " ", rows[j][i]);
        std::fprintf(out, "\n},\n");
    }
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
