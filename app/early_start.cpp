#include "app/early_start.h"

#include <exception>

#include "workspace/picture_io.h"

namespace vantrel {

std::jthread start_decoder_early()
{
    return std::jthread([] {
        try {
            prepare_decoder();
        } catch (const std::exception&) {
            // The first decode tries again and reports the failure.
        }
    });
}

}  // namespace vantrel
