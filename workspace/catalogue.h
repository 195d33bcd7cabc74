#pragma once

#include <string>
#include <vector>

namespace vantrel {

// The pictures in a folder: every "*.jpg", then every "*.png", each group
// sorted by name (byte order, so every machine lists them alike), as
// "folder/NAME". Hidden files are skipped, as a shell pattern would.
std::vector<std::string> list_catalogue(const std::string& folder);

// The position of `name` in the catalogue, or 0 when it is not there.
int catalogue_position(const std::vector<std::string>& names, const std::string& name);

// The catalogue position after a step: forward when x > 0, back otherwise,
// wrapping around a catalogue of n entries.
int step_position(int counter, int n, int x);

}  // namespace vantrel
