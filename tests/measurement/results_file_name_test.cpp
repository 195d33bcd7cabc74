/*
 * Checks the file name suggested for saved results, built from the picture, the student and the
 * date, with a fixed ending.
 */
#include <gtest/gtest.h>

#include "measurement/results_file_name.h"

namespace vantrel {
namespace {

struct NameCase {
    const char* picture;
    const char* student;
    const char* expected;
};

class SuggestedName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SuggestedName, IsPictureStudentAndDate)
{
    // The ending carries its own hyphen and extension, so it is added as it stands.
    EXPECT_EQ(suggested_file_name(GetParam().picture, GetParam().student, "2026-12-16", "-results.csv"),
              GetParam().expected);
}

// The folder and the last extension are dropped, so "лист.v2.png" keeps its ".v2". Spaces around
// the student's name go, but those inside stay. Each forbidden character becomes one underscore,
// so "z*?" gives "z__", and dots remain. An empty picture name falls back to "vantrel".
INSTANTIATE_TEST_SUITE_P(
    Names, SuggestedName,
    ::testing::Values(NameCase{"pics/flower.jpg", "", "flower-2026-12-16-results.csv"},
                      NameCase{"pics/flower.jpg", "  Анна Петрова ", "flower-Анна Петрова-2026-12-16-results.csv"},
                      NameCase{"/home/u/снимки/лист.v2.png", "Иван", "лист.v2-Иван-2026-12-16-results.csv"},
                      // Nothing that could name another folder or break the name.
                      NameCase{"a.jpg", "../x/y:z*?", "a-.._x_y_z__-2026-12-16-results.csv"},
                      NameCase{"a.jpg", "tab\there", "a-tab_here-2026-12-16-results.csv"},
                      NameCase{"", "", "vantrel-2026-12-16-results.csv"}));

}  // namespace
}  // namespace vantrel
