/*
 * Turns the workspace's state into the line that guides the student. The state is first reduced to
 * one step, the step gives an instruction in either language, and a finished reading replaces that
 * instruction with the result. Nothing is stored between calls, so the message follows the
 * workspace as it is at the moment of the call.
 */
#include "workspace/guide_line.h"

#include "measurement/photo_scale.h"
#include "measurement/reading_texts.h"
#include "measurement/result_summary.h"
#include "workspace/photograph_points.h"
#include "workspace/workspace.h"

namespace vantrel {

// Several of these states can hold at once, so the order of the tests is the priority: the first
// that matches decides the step.
GuideStep guide_step(const Workspace& workspace)
{
    const ChainOnCanvas& chain = workspace.chain();
    // A scale line being waited for outranks everything else, even a result already on show.
    if (workspace.scale_line().waiting())
        return GuideStep::scale_line;
    if (workspace.demonstration().demo_state())
        return GuideStep::demonstration_running;
    if (workspace.animation().animation_state())
        return GuideStep::straightening;
    // Tested after the animation, so fixed points count as a result only once nothing is moving
    // any more.
    if (chain.points_fixed())
        return GuideStep::read_result;
    if (chain.empty())
        return GuideStep::place_points;
    // The chain has points here; who placed them decides whether the student is told how to edit
    // or only to press Start.
    return chain.placed_by_demonstration() ? GuideStep::demonstration_placed : GuideStep::marking;
}

// Only the marking text uses `points`; the other steps ignore it.
std::string guide_text(GuideStep step, std::size_t points, bool english)
{
    switch (step) {
    case GuideStep::place_points:
        return english ? "Click each flower (leaf, ring…) in turn, then press “Start”"
                       : "Щёлкните по каждому цветку (листу, кольцу…) по порядку, затем нажмите «Старт»";
    case GuideStep::marking:
        return english ? "Points: " + std::to_string(points) +
                             ". Right-click a point to remove it, drag it to move it, Ctrl+Z undoes. "
                             "Then press “Start”"
                       : "Точек: " + std::to_string(points) +
                             ". Правый щелчок по точке убирает её, перетаскивание сдвигает, Ctrl+Z отменяет. "
                             "Затем нажмите «Старт»";
    case GuideStep::demonstration_running:
        return english ? "The program is marking the flowers one by one…"
                       : "Программа отмечает цветки по одному…";
    case GuideStep::scale_line:
        return english ? "Drag a line along something of known length (a ruler in the picture); "
                         "then type its length in mm or cm"
                       : "Проведите линию вдоль предмета известной длины (линейки на снимке), "
                         "затем введите её длину в мм или см";
    case GuideStep::demonstration_placed:
        return english ? "Press “Start”" : "Нажмите «Старт»";
    case GuideStep::straightening:
        return english ? "The chain is being straightened: every segment keeps its share of the length"
                       : "Цепочка выпрямляется: каждый отрезок сохраняет свою долю длины";
    case GuideStep::read_result:
        return english ? "The closer the periodicity coefficient is to 1, the more evenly the features are "
                         "spaced. Compare pictures by the coefficient"
                       : "Чем ближе коэффициент периодичности к 1, тем равномернее расположены элементы. "
                         "Сравнивайте снимки по коэффициенту";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return {};
}

GuideMessage guide_message(const Workspace& workspace, bool english)
{
    const GuideStep step = guide_step(workspace);
    const std::string text = guide_text(step, workspace.chain().size(), english);
    const std::optional<CoefficientFigures>& reading = workspace.results().reading();
    // An absent reading gives an empty headline, so the one test below covers both a missing
    // reading and one without words. Past that test `reading` is known to hold a value, which the
    // dereference for the tip relies on.
    const std::string headline = reading ? reading_headline(*reading, english) : std::string();
    // Before the reading, and for a chain with no coefficient, what to do.
    if (step != GuideStep::read_result || headline.empty())
        return {{}, text, {}, {}};
    GuideMessage message{headline, {}, {}, {}};
    // When no steps can be worked out from the photograph's lengths, the detail stays empty and
    // the headline and hint stand alone.
    if (const std::optional<PhotoSteps> steps =
            photo_steps(photograph_lengths(workspace.chain(), workspace.picture())))
        message.detail = steps_line(*steps, workspace.photo_scale(), english);
    message.hint = english ? "The closer P is to 1, the more even the spacing"
                           : "Чем ближе P к 1, тем равномернее";
    // The hint carries no final stop of its own, so the tip can continue the sentence after it:
    // verdict, full stop, hint, then the advice on comparing pictures.
    message.tip = verdict_sentence(reading->verdict, english) + ". " + message.hint +
                  (english ? "; compare pictures by P." : "; сравнивайте снимки по P.");
    return message;
}

}  // namespace vantrel
