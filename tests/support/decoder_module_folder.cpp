// Linked into every test and benchmark program: they run from folders below
// the build tree, away from the decoder module the program finds beside
// itself, so they tell the loader where the build put it.

#include "pictures/decoder_library.h"

namespace {

const bool module_folder_named = [] {
    vantrel::use_decoder_module_folder(VANTREL_BUILD_DIR);
    return true;
}();

}  // namespace
