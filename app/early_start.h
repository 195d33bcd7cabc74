#pragma once

#include <thread>

namespace vantrel {

// Starts the picture decoder on its own thread while Qt starts on the main
// one; the pages wait for it only if it is not ready by their first picture.
// The thread is joined when the handle goes out of scope.
std::jthread start_decoder_early();

}  // namespace vantrel
