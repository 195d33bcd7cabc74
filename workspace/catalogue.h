#pragma once

#include <string>
#include <vector>

namespace vantrel {

// The pictures in a folder: every "*.jpg", then every "*.png", each group in
// the order the directory lists them, as "folder/NAME". Hidden files are
// skipped, as a shell pattern would.
std::vector<std::string> list_catalogue(const std::string& folder);

// The catalogue position after a step: forward when x > 0, back otherwise,
// wrapping around a catalogue of n entries.
int step_position(int counter, int n, int x);

}  // namespace vantrel
