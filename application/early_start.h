#pragma once

#include <string>
#include <thread>
#include <vector>

namespace vantrel {

// Start-up work kept off the path to the first window.

// The data files the pages read while they are built, relative to the data
// folder; a folder that holds them all is taken for the program's data.
std::vector<std::string> startup_data_files();

// Call before anything else starts a thread: settles the environment the
// decoding library reads when it starts.
void prepare_decoder_environment();

// Call once the QApplication exists. Reads the pictures the pages decode
// while they are built on a thread of its own, with Qt's image readers,
// while the main thread builds the pages; a page waits only if its picture
// is not ready yet. The thread is joined when the handle goes out of scope.
std::jthread start_picture_prefetch();

}  // namespace vantrel
