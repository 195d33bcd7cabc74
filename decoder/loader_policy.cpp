#include "decoder/loader_policy.h"

#include <algorithm>
#include <array>

namespace vantrel {

namespace {

// One loader per offered format, and its variants for buffers and sources.
// JPEG XL and JPEG 2000 are not among them: libvips marks their readers as
// not safe for untrusted files.
constexpr std::array<std::string_view, 6> kOfferedLoaders = {
    "jpegload", "pngload", "webpload", "tiffload", "gifload", "heifload",
};

void* block_unless_offered(GType type, void*)
{
    // Abstract loaders stay as they are: blocking one blocks every loader
    // below it, offered ones too.
    if (G_TYPE_IS_ABSTRACT(type))
        return nullptr;
    const char* nickname = vips_nickname_find(type);
    if (nickname && !offered_loader(nickname))
        vips_operation_block_set(g_type_name(type), TRUE);
    return nullptr;
}

}  // namespace

bool offered_loader(std::string_view nickname)
{
    for (std::string_view variant : {"_source", "_buffer"}) {
        if (nickname.ends_with(variant)) {
            nickname.remove_suffix(variant.size());
            break;
        }
    }
    return std::find(kOfferedLoaders.begin(), kOfferedLoaders.end(), nickname) != kOfferedLoaders.end();
}

std::span<const std::string_view> offered_loaders()
{
    return kOfferedLoaders;
}

void block_other_loaders()
{
    // Whatever libvips itself holds unsafe for files from strangers, then
    // every reader of a format the program does not offer.
    vips_block_untrusted_set(TRUE);
    vips_type_map_all(g_type_from_name("VipsForeignLoad"), &block_unless_offered, nullptr);
}

std::string loader_for(VipsSource* source)
{
    const char* name = vips_foreign_find_load_source(source);
    if (!name)
        return {};
    const char* nickname = vips_nickname_find(g_type_from_name(name));
    return nickname ? nickname : name;
}

}  // namespace vantrel
