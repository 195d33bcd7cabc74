#include "workspace/picture_failure_text.h"

#include "pictures/picture_file.h"
#include "pictures/picture_io.h"

namespace vantrel {

namespace {

struct DecoderWords {
    const char* words;  // a part of the library's message
    const char* russian;
    const char* english;
};

// What the decoder's refusals mean, for the one students meet most: a file
// that is no picture the program reads (libvips words it one way for data
// and another for a file name). Any other refusal gets the general reason.
constexpr DecoderWords kDecoderWords[] = {
    {"not in a known format", "файл не является изображением в поддерживаемом формате",
     "the file is not a picture in a supported format"},
    {"is not a known file format", "файл не является изображением в поддерживаемом формате",
     "the file is not a picture in a supported format"},
};

const char* refusal_reason(const std::string& words, bool english)
{
    for (const DecoderWords& known : kDecoderWords) {
        if (words.find(known.words) != std::string::npos)
            return english ? known.english : known.russian;
    }
    return picture_problem_reason(PictureProblem::undecodable, english);
}

}  // namespace

FailureText picture_failure_text(const std::exception& error, const std::string& path, bool english)
{
    const std::string opening =
        english ? "Could not open the picture: " : "Не удалось открыть изображение: ";
    const auto* picture = dynamic_cast<const PictureError*>(&error);
    if (picture && picture->problem() != PictureProblem::undecodable)
        return {opening + picture->path() + ": " + picture_problem_reason(picture->problem(), english), {}};
    const std::string& named = picture ? picture->path() : path;
    const std::string words = picture ? picture->reason() : error.what();
    const std::string where = named.empty() ? std::string() : named + ": ";
    return {opening + where + refusal_reason(words, english), where + words};
}

}  // namespace vantrel
