/*
 * Builds the upload dialog's filter text by expanding one list of endings into lower- and
 * upper-case patterns, then reusing that list in two of the four entries.
 */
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
            // The leading space separates the patterns once they are joined, so no separator logic
            // is needed.
            std::string pattern = std::string(" *.") + ending;
            // Only letters change: " *.jpg" becomes " *.JPG". The cast matters because toupper is
            // undefined for negative char values.
            if (upper)
                for (char& c : pattern)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            patterns += pattern;
        }
    }
    // Drops the space before the first pattern.
    const std::string pictures = patterns.substr(1);
    const std::string measurements = "*.csv *.CSV";
    // Both at first: a saved measurement opens its photograph with its chain.
    return std::string(english ? "Pictures and measurements (" : "Изображения и измерения (") + pictures + " " +
           measurements + ");;" + (english ? "Pictures (" : "Изображения (") + pictures + ");;" +
           (english ? "Saved measurements (" : "Сохранённые измерения (") + measurements + ");;" +
           (english ? "All files (*)" : "Все файлы (*)");
}

}  // namespace vantrel
