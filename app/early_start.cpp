#include "app/early_start.h"

#include <exception>
#include <string>

#include "pages/author_page.h"
#include "workspace/format_modules.h"
#include "workspace/picture_io.h"
#include "workspace/workspace.h"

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
            return;  // the first decode tries again and reports the failure
        }
        // What the pages show before the first paint, in the order they are
        // built; a missing file fails the page that takes it, as it would have.
        const std::string logo = "logos_smaller.png";
        const int w = AuthorPage::kPhotoWidth, h = AuthorPage::kPhotoHeight;
        prefetch_startup_pictures({{logo, 0, 0},
                                   {Workspace::kDefaultPicture, 0, 0},
                                   {logo, 0, 0},
                                   {"photos/tesquin.jpg", w, h},
                                   {"photos/morvika.jpg", w, h},
                                   {"photos/dalsorn.jpg", w, h}});
    });
}

}  // namespace vantrel
