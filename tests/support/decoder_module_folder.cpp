// Linked into every test and benchmark program: they run from folders below
// the build tree, away from the modules the program finds beside itself
// (the decoders, the document viewer), so they tell the loader where the
// build put them.

#include "pictures/program_modules.h"

namespace {

const bool module_folder_named = [] {
    vantrel::use_module_folder(VANTREL_BUILD_DIR);
    return true;
}();

}  // namespace
