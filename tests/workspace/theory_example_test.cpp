#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "measurement/reading_texts.h"
#include "measurement/statistics.h"
#include "test_support.h"
#include "workspace/photograph_points.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::WorkspaceRig;

// The theory booklet's source, with the entities it uses for signs turned
// into the characters themselves.
std::string theory_text(const char* language)
{
    const std::filesystem::path path = std::filesystem::path(VANTREL_DATA_DIR) / ".." / "content" /
                                       "theory" / (std::string("theory_") + language + ".html");
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::stringstream text;
    text << file.rdbuf();
    std::string html = text.str();
    for (const auto& [entity, character] :
         std::vector<std::pair<std::string, std::string>>{{"&minus;", "−"}, {"&lt;", "<"}, {"&gt;", ">"}}) {
        for (std::size_t at = html.find(entity); at != std::string::npos; at = html.find(entity, at))
            html.replace(at, entity.size(), character);
    }
    return html;
}

std::string listed(const std::vector<double>& lengths, const std::string& last_joint)
{
    std::string text;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (i > 0)
            text += i + 1 == lengths.size() ? last_joint : ", ";
        text += std::to_string(static_cast<long long>(lengths[i]));
    }
    return text;
}

// The worked example in the theory booklet: the demonstration's chain,
// straightened on a 1280 x 720 canvas, read by the program itself. Every
// number the booklet gives for it must be the program's.
TEST(TheoryExample, QuotesTheProgramsOwnFiguresForTheDemonstration)
{
    ScratchDataDir data;
    WorkspaceRig rig(1280, 720);
    rig.session.costil = 1;  // entered: the preset points fit the canvas
    rig.workspace.tick();
    rig.workspace.demo_start();
    rig.ticks_until_idle();
    rig.workspace.speed_wrap(1000);
    rig.workspace.start_btn_wrap();
    rig.ticks_until_idle();
    rig.run_ticks(2);
    const Workspace& s = rig.workspace;
    ASSERT_EQ(s.chain().lengths().size(), 14u);
    ASSERT_TRUE(s.results().reading() && s.results().reading()->interval && s.results().reading()->chance_band && s.results().reading()->p_value);
    const CoefficientFigures& f = *s.results().reading();
    ASSERT_TRUE(f.random_median);
    EXPECT_EQ(f.coef, chain_statistics(photograph_lengths(s.chain(), s.picture())).coef);

    for (const bool english : {true, false}) {
        const std::string html = theory_text(english ? "en" : "ru");
        const auto number = [english](double value) { return format_number(value, 4, !english, true); };
        const std::string range = english ? " to " : " до ";
        const std::vector<std::string> quoted{
            english ? "the 14 rescaled lengths are " + listed(s.chain().lengths(), " and ") + " pixels"
                    : "14 масштабированных длин равны " + listed(s.chain().lengths(), " и ") + " пикселю",
            "<td>" + number(s.results().coef()) + "</td>",
            "<td>" + number(f.coef) + "</td>",
            "<td>" + (english ? std::string("from ") : std::string("от ")) + number(f.interval->low) +
                range + number(f.interval->high) + "</td>",
            "<td>" + number(*f.random_median) + "</td>",
            "<td>" + format_p_value(*f.p_value, !english, true) + "</td>",
            "<td>" + verdict_sentence(f.verdict, english) + "</td>",
        };
        for (const std::string& text : quoted)
            EXPECT_NE(html.find(text), std::string::npos) << (english ? "en" : "ru") << ": " << text;
    }
    // What the example says of them holds: far more regular than random,
    // the whole interval far above the mark for random chains.
    EXPECT_LT(*f.p_value, 0.001);
    EXPECT_EQ(f.verdict, Verdict::regular_strong);
    EXPECT_GT(f.interval->low, *f.random_median + 0.25);
}

}  // namespace
}  // namespace vantrel
