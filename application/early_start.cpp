#include "application/early_start.h"

#include <exception>
#include <vector>

#include "widgets/startup_pictures.h"
#include "widgets/author_page.h"
#include "widgets/page_header.h"
#include "pictures/decoder_environment.h"
#include "pictures/picture_io.h"
#include "workspace/workspace.h"

namespace vantrel {

std::vector<std::string> startup_data_files()
{
    std::vector<std::string> files{kLogoPicture, Workspace::kDefaultPicture};
    files.insert(files.end(), AuthorPage::kPhotoFiles.begin(), AuthorPage::kPhotoFiles.end());
    return files;
}

void prepare_decoder_environment()
{
    defer_format_modules();
}

std::jthread start_picture_prefetch()
{
    // In the order the pages are built; a missing file fails the page that
    // takes it, as it would have.
    std::vector<PictureRequest> requests{{Workspace::kDefaultPicture, 0, 0}};
    for (const char* photo : AuthorPage::kPhotoFiles)
        requests.push_back({photo, AuthorPage::kPhotoWidth, AuthorPage::kPhotoHeight});
    return prefetch_in_background(requests, &read_startup_picture);
}

}  // namespace vantrel
