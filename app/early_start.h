#pragma once

#include <thread>

namespace vantrel {

// Starts the picture decoder on its own thread while Qt starts on the main
// one, and decodes there the pictures the pages show first; a page waits
// only if its picture is not ready yet. The thread is joined when the handle
// goes out of scope.
std::jthread start_decoder_early();

}  // namespace vantrel
