#include "app/early_start.h"

#include <exception>

#include "workspace/format_modules.h"
#include "workspace/picture_io.h"

namespace vantrel {

std::jthread start_decoder_early()
{
    // Settled here, before any other thread runs, not on the new thread
    // while Qt reads the environment.
    defer_format_modules();
    return std::jthread([] {
        try {
            prepare_decoder();
        } catch (const std::exception&) {
            // The first decode tries again and reports the failure.
        }
    });
}

}  // namespace vantrel
