// The upload dialog offers the picture formats the desktop entry names,
// in either case, and saved measurements, with every file last.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "workspace/upload_filter.h"

namespace vantrel {
namespace {

// Whether the filter's list of patterns holds "*.ending" as a whole pattern.
bool offers(const std::string& filter, const std::string& ending)
{
    const std::string pattern = "*." + ending;
    for (std::size_t at = filter.find(pattern); at != std::string::npos; at = filter.find(pattern, at + 1)) {
        const char after = filter[at + pattern.size()];
        if (after == ' ' || after == ')')
            return true;
    }
    return false;
}

TEST(UploadFilter, OffersTheDesktopEntrysFormatsThenEveryFile)
{
    const std::string russian = upload_filter(false), english = upload_filter(true);
    EXPECT_EQ(russian.rfind("Изображения и измерения (", 0), 0u);
    EXPECT_EQ(english.rfind("Pictures and measurements (", 0), 0u);
    // Saved measurements (CSV) in the first entry and in one of their own.
    const std::string first = english.substr(0, english.find(";;"));
    EXPECT_TRUE(offers(first, "csv") && offers(first, "CSV") && offers(first, "jpg")) << first;
    EXPECT_NE(english.find(";;Saved measurements (*.csv *.CSV);;"), std::string::npos) << english;
    EXPECT_NE(russian.find(";;Сохранённые измерения (*.csv *.CSV);;"), std::string::npos) << russian;
    EXPECT_NE(english.find(";;Pictures (*.jpg "), std::string::npos) << english;
    const std::string all_ru = ";;Все файлы (*)", all_en = ";;All files (*)";
    EXPECT_EQ(russian.substr(russian.size() - all_ru.size()), all_ru);
    EXPECT_EQ(english.substr(english.size() - all_en.size()), all_en);
    // Every type the desktop entry offers has its ending, in both cases.
    const std::map<std::string, std::string> endings{{"image/jpeg", "jpg"}, {"image/png", "png"},
                                                     {"image/webp", "webp"}, {"image/tiff", "tif"},
                                                     {"image/gif", "gif"}, {"image/heif", "heif"},
                                                     {"image/avif", "avif"}};
    std::ifstream entry(VANTREL_DATA_DIR "/../packaging/vantrel.desktop");
    std::string line;
    std::size_t offered = 0;
    while (std::getline(entry, line)) {
        if (line.rfind("MimeType=", 0) != 0)
            continue;
        std::stringstream types(line.substr(9));
        for (std::string type; std::getline(types, type, ';');) {
            if (type.empty())
                continue;
            ++offered;
            ASSERT_TRUE(endings.count(type)) << type << " is offered, and the filter has no ending for it";
            std::string upper = endings.at(type);
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_TRUE(offers(english, endings.at(type))) << type;
            EXPECT_TRUE(offers(english, upper)) << type;
        }
    }
    EXPECT_EQ(offered, endings.size());
}

}  // namespace
}  // namespace vantrel
