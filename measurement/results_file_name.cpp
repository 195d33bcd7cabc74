/*
 * Joins the picture's stem, the student and the date with hyphens, then adds the ending as given,
 * without replacing characters in it.
 */
#include "measurement/results_file_name.h"

#include "measurement/trimmed_text.h"

#include <filesystem>
#include <string_view>

#include "platform/path_text.h"

namespace vantrel {

namespace {

std::string file_safe(const std::string& text)
{
    std::string safe;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned byte matters where char is signed: UTF-8 bytes from 0x80 up would compare
        // as negative, and Cyrillic letters would turn into underscores.
        const bool forbidden = byte < 0x20 || byte == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        safe += forbidden ? '_' : c;
    }
    return safe;
}

}  // namespace

std::string suggested_file_name(const std::string& picture, const std::string& student, const std::string& date,
                                const std::string& ending)
{
    // Only the last extension goes: "flower.old.jpg" gives "flower.old".
    std::string base = text_from_path(path_from_text(picture).stem());
    if (base.empty())
        base = "vantrel";
    std::string name = file_safe(base);
    if (const std::string who(trimmed(student)); !who.empty())
        name += "-" + file_safe(who);
    if (!date.empty())
        name += "-" + file_safe(date);
    return name + ending;
}

}  // namespace vantrel
