#include "app/early_start.h"

#include <exception>
#include <vector>

#include "pages/author_page.h"
#include "pages/page_header.h"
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
        std::vector<PictureRequest> requests{{kLogoPicture, 0, 0},
                                             {Workspace::kDefaultPicture, 0, 0},
                                             {kLogoPicture, 0, 0}};
        for (const char* photo : AuthorPage::kPhotoFiles)
            requests.push_back({photo, AuthorPage::kPhotoWidth, AuthorPage::kPhotoHeight});
        prefetch_startup_pictures(requests);
    });
}

}  // namespace vantrel
