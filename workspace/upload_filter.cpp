#include "workspace/upload_filter.h"

#include <cctype>

namespace vantrel {

namespace {

constexpr const char* kEndings[] = {"jpg", "jpeg", "jpe", "jfif", "png", "webp", "tif",
                                    "tiff", "gif", "heic", "heif", "avif"};

}  // namespace

std::string upload_filter(bool english)
{
    std::string patterns;
    for (const bool upper : {false, true}) {
        for (const char* ending : kEndings) {
            std::string pattern = std::string(" *.") + ending;
            if (upper)
                for (char& c : pattern)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            patterns += pattern;
        }
    }
    return std::string(english ? "Pictures (" : "Изображения (") + patterns.substr(1) + ");;" +
           (english ? "All files (*)" : "Все файлы (*)");
}

}  // namespace vantrel
