#pragma once

#include "workspace/picture_decoder.h"

namespace vantrel {

// The decoder module's functions, loaded the first time they are asked for
// (by whichever thread comes first; the others wait). The module is looked
// for beside the running program, then in the tree it was built in. Throws
// std::runtime_error, naming the file, when it can't be loaded.
const DecoderFunctions& decoder_library();

}  // namespace vantrel
