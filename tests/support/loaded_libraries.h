#pragma once

// Whether the process has loaded a shared library, for the tests that check
// what start-up keeps from loading (Linux: the dynamic loader's own list).

#include <link.h>

#include <cstddef>
#include <cstring>

namespace vantrel::testing {

// True when a loaded library's path contains `part` ("libvips",
// "/imageformats/").
inline bool library_loaded(const char* part)
{
    struct Search {
        const char* part;
        bool found = false;
    } search{part};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* search = static_cast<Search*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, search->part))
                search->found = true;
            return 0;
        },
        &search);
    return search.found;
}

}  // namespace vantrel::testing
