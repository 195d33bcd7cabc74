#include "workspace/workspace.h"

#include "workspace/picture_file.h"
#include "workspace/picture_io.h"

namespace vantrel {

Workspace::Workspace(WorkspaceUi& ui, SessionFlags& session, Clock clock)
    : ui_(ui), session_(session), clock_(std::move(clock))
{
}

const char* Workspace::in_language(const char* russian, const char* english) const
{
    return session_.english == 0 ? russian : english;
}

std::string Workspace::start_idle_text() const
{
    return in_language("Старт", "Start");
}

std::string Workspace::start_busy_text() const
{
    return in_language("Заново", "Restart");
}

std::string Workspace::picture_failure(const std::exception& error) const
{
    std::string message =
        in_language("Не удалось открыть изображение: ", "Could not open the picture: ");
    const auto* picture = dynamic_cast<const PictureError*>(&error);
    // The decoder's own reasons come in English only; the rest are ours.
    if (!picture || picture->problem() == PictureProblem::undecodable)
        return message + error.what();
    return message + picture->path() + ": " +
           picture_problem_reason(picture->problem(), session_.english != 0);
}

std::string Workspace::picture_failure(const std::exception_ptr& failure, const std::string& path) const
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return picture_failure(error);
    } catch (...) {
        return picture_failure(PictureError(path, "cannot be decoded"));
    }
}

void Workspace::restart()
{
    history_.clear();
    reset_workspace();
}

// Back to an empty chain on the current picture. The demonstration counter,
// the cursor, the speed, the preset points and the catalogue survive.
void Workspace::reset_workspace()
{
    auto& s = state_;
    gesture_.reset();
    s.allow_add = true;
    ui_.set_start_text(start_idle_text());
    canvas_.clear();
    s.img_obj.reset();

    s.points.clear();
    s.picture_points.clear();
    s.point_obj.clear();
    s.ghost_point_obj.clear();
    s.line_obj.clear();
    s.ghost_line_obj.clear();
    s.lengths.clear();
    s.points_fixed = false;
    s.lengths_rescaled = false;

    s.calculation_state = true;
    s.animation_state = false;

    s.check_copy.reset();
    s.shifts.reset();
    s.coords_x.reset();
    s.new_coords.reset();

    s.std = 0.0;
    s.mean = 0.0;
    s.coef = 0.0;
    s.reading.reset();
    s.reading_state = false;
    ui_.clear_reading();

    s.demo_ind.reset();
    s.demo_shift.reset();
    s.demo_state = false;
    s.demo_point.reset();
    demo_resume_at_.reset();

    draw_picture();
}

}  // namespace vantrel
