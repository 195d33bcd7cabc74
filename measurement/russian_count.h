#pragma once

#include <cstddef>
#include <string>

namespace vantrel {

// A count with its Russian noun in the form the number asks for: "1 точка",
// "3 точки", "5 точек", "11 точек", "21 точка", "22 точки".
inline std::string russian_count(std::size_t count, const char* one, const char* few, const char* many)
{
    const std::size_t last = count % 10, last_two = count % 100;
    const char* word = many;
    if (last_two < 11 || last_two > 14) {
        if (last == 1)
            word = one;
        else if (last >= 2 && last <= 4)
            word = few;
    }
    return std::to_string(count) + " " + word;
}

}  // namespace vantrel
