// The pictures of the workspace: the catalogue, the pictures opened from
// outside, the picture on the canvas when the canvas changes size, turning
// it and zooming into it.

#include <cmath>
#include <memory>
#include <stdexcept>

#include "pictures/picture_file.h"
#include "pictures/picture_io.h"
#include "pictures/quarter_turns.h"
#include "workspace/picture_failure_text.h"
#include "workspace/measurement_reopen.h"
#include "workspace/workspace.h"

namespace vantrel {

void Workspace::build_catalogue()
{
    catalogue_.load("pics");
    if (catalogue_.img_names().empty())
        throw std::runtime_error("pics: no *.jpg or *.png picture in the folder");
    ui_.set_name_label(catalogue_.img_names().front());
}

void Workspace::load_default_picture()
{
    load_img(std::string(kDefaultPicture));
    catalogue_.move_to(kDefaultPicture);
}

// Replaces the current picture with a new working copy, fitted to the
// canvas (or, while the canvas can't be seen, once it can); a chain drawn
// before stays where it is on the canvas, on top of it.
void Workspace::show_picture(const std::string& name, PictureHandle working)
{
    // The history's picture positions are on the picture being replaced.
    history_.clear();
    put_picture(name, std::move(working));
}

void Workspace::load_img(const std::optional<std::string>& name)
{
    if (name) {
        show_picture(*name, std::make_shared<const Picture>(decode_working_copy(*name)));
        return;
    }
    if (const std::optional<std::string> chosen = ui_.choose_picture_file()) {
        if (is_measurement_file(*chosen))
            open_measurement(*chosen, PictureArrival::upload);
        else
            open_picture(*chosen, PictureArrival::upload);
    }
}

void Workspace::image_next(int x)
{
    // The position moves even if the picture can't be shown, so the next
    // step goes past it.
    open_picture(catalogue_.step(x), PictureArrival::catalogue_step);
}

bool Workspace::default_picture_in_place() const
{
    try {
        check_picture_file(std::string(kDefaultPicture));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The title page and the workspace's first picture need no decoder; the
// first picture opened does. The quick decoder, which reads the usual JPEG,
// PNG and GIF files, loads at the first entry, behind the workspace the
// student is looking at, so that that first click does not wait for it.
// libvips, which weighs more than the whole window, loads only when a
// picture or a zoom first needs it.
void Workspace::preload_decoder()
{
    executor_->submit([](std::stop_token) {
        try {
            prepare_quick_decoder();
        } catch (const std::exception&) {
            // The first decode tries again and reports the failure.
        }
    });
}

void Workspace::set_decode_executor(std::shared_ptr<DecodeExecutor> executor)
{
    opener_.set_executor(executor);
    executor_ = std::move(executor);
}

FailureText Workspace::picture_failure(const std::exception& error) const
{
    return picture_failure_text(error, {}, session_.english != 0);
}

FailureText Workspace::picture_failure(const std::exception_ptr& failure, const std::string& path) const
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return picture_failure_text(error, path, session_.english != 0);
    } catch (...) {
        return picture_failure(PictureError(path, "cannot be decoded"));
    }
}

void Workspace::open_picture(const std::string& path, PictureArrival arrival)
{
    open_pictures({path}, arrival);
}

void Workspace::report_replaced_request()
{
    const auto& pending = opener_.pending_request();
    // Pictures stepped past on the way to another one were never the user's choice.
    if (!pending || pending->arrival == PictureArrival::catalogue_step)
        return;
    std::string message = in_language("Эти изображения не открыты, так как запрошено другое:",
                                      "These pictures were not opened, as another one was asked for:");
    for (const std::string& path : pending->paths)
        message += "\n" + path;
    ui_.report_error({message, {}});
}

void Workspace::open_pictures(const std::vector<std::string>& paths, PictureArrival arrival)
{
    if (paths.empty())
        return;
    // A measurement among them: it is what was meant, with its own picture.
    for (const std::string& path : paths) {
        if (is_measurement_file(path)) {
            open_measurement(path, arrival);
            return;
        }
    }
    // Each file is looked at in the decode job: nothing here can block on
    // a slow disk (a dead network mount), and a file refused is listed with
    // those that fail to decode.
    report_replaced_request();
    opener_.request(paths, arrival);
    apply_opened_picture();
    show_busy(opener_.pending());
}

void Workspace::apply_opened_picture()
{
    std::optional<OpenedPicture> opened = opener_.take_finished();
    if (!opened)
        return;
    show_busy(false);
    if (opened->arrival == PictureArrival::drop || opened->arrival == PictureArrival::command_line) {
        apply_opened_batch(*opened);
        return;
    }
    OpenedFile& file = opened->files.at(0);
    if (file.failed()) {
        pending_chain_.reset();
        ui_.report_error(picture_failure(file.failure, file.path));
        return;
    }
    switch (opened->arrival) {
    case PictureArrival::upload:
        // A new photograph starts a new chain, as a step through the catalogue does.
        catalogue_.add(file.path);
        reset_to(std::pair{file.path, std::move(file.working)});
        restore_pending_chain();
        break;
    case PictureArrival::catalogue_step:
        reset_to(std::pair{file.path, std::move(file.working)});
        break;
    case PictureArrival::drop:
    case PictureArrival::command_line:
        break;
    }
}

void Workspace::apply_opened_batch(OpenedPicture& opened)
{
    FailureText failures;
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < opened.files.size(); ++i) {
        const OpenedFile& file = opened.files[i];
        if (file.failed()) {
            append_failure(failures, picture_failure(file.failure, file.path));
            continue;
        }
        catalogue_.add(file.path);
        if (!first) {
            first = i;
            if (opened.arrival == PictureArrival::command_line)
                catalogue_.move_to_last();
        }
    }
    if (first) {
        OpenedFile& file = opened.files[*first];
        if (opened.arrival == PictureArrival::command_line)
            start_picture_.emplace(file.path, file.working);
        reset_to(std::pair{file.path, std::move(file.working)});
        restore_pending_chain();
    } else {
        pending_chain_.reset();
    }
    if (!failures.message.empty())
        ui_.report_error(failures);
}

void Workspace::show_busy(bool busy)
{
    if (busy == busy_shown_)
        return;
    busy_shown_ = busy;
    ui_.set_busy(busy);
}

// The canvas changed size: everything that marks a feature follows the
// picture, and the working copy is fitted again (never the already fitted
// picture, which would lose detail at every resize).
void Workspace::resize_image(int width, int height)
{
    abandon_scale_line();
    gesture_.cancel();
    const PicturePlacement before = placement();
    canvas_.set_size(width, height);
    results_.request_calculation();
    if (!picture_.source_img())
        return;
    const PicturePlacement after = placement();
    if (after != before) {
        chain_.follow(after);
        demo_.follow(before, after, canvas_);
        view_.follow(before, after);
    }
    // Nobody sees it now; window resizes on the other pages (and the window
    // settling at start-up) would each cost a full stretch.
    if (!picture_.canvas_shown())
        return;
    picture_.fit();
    picture_.draw();
    if (view_.zoomed())
        show_view();
}

void Workspace::set_canvas_shown(bool shown)
{
    if (!shown)
        gesture_.cancel();
    picture_.set_canvas_shown(shown);
    if (shown && picture_.source_img() && !picture_.fits_canvas()) {
        picture_.fit();
        picture_.draw();
    }
}


bool Workspace::can_zoom() const
{
    return picture_.shown_img() && allow_add_ && !animation_.animation_state() && !demo_.demo_state();
}

bool Workspace::zoom_at(double factor, double x, double y)
{
    if (!can_zoom())
        return false;
    const PicturePlacement shown = placement();
    const int photo_width = picture_.shown_img()->file_width;
    if (!view_.zoom_by(factor, {x, y}, shown, ZoomView::most_zoom(shown, photo_width)))
        return false;
    gesture_.cancel();
    show_view();
    return true;
}

bool Workspace::zoom_to_fit()
{
    if (!view_.fit())
        return false;
    gesture_.cancel();
    show_view();
    return true;
}

bool Workspace::pan_by(double dx, double dy)
{
    if (!view_.zoomed() || !view_.pan_by(dx, dy, placement()))
        return false;
    show_view();
    return true;
}

bool Workspace::pan_to_show(double x, double y, double margin)
{
    if (!view_.zoomed() || !view_.show(view_.to_canvas({x, y}), margin, placement()))
        return false;
    show_view();
    return true;
}

int Workspace::zoom_percent() const
{
    const int photo_width = picture_.shown_img() ? picture_.shown_img()->file_width : 0;
    return static_cast<int>(std::lround(view_.photo_scale(placement(), photo_width) * 100));
}

void Workspace::show_view()
{
    ZoomedDrawing drawing;
    drawing.view = view_;
    if (view_.zoomed() && picture_.shown_img()) {
        const PicturePlacement shown = placement();
        drawing.preview = picture_.shown_img();
        drawing.preview_area = {double(shown.left()), double(shown.top()), double(shown.left() + shown.width()),
                                double(shown.top() + shown.height())};
        // The sharp part drawn for the last view stays until the next one
        // arrives: it is sharper than the preview wherever it reaches.
        const ZoomedDrawing& before = canvas_.zoomed();
        if (before.sharp && before.preview == drawing.preview) {
            drawing.sharp = before.sharp;
            drawing.sharp_area = before.sharp_area;
            drawing.sharp_zoom = before.sharp_zoom;
        }
    }
    canvas_.set_zoomed(std::move(drawing));
    sharp_.request(view_, placement(), {picture_.shown_img(), picture_.turn(), picture_.img_name().value_or("")},
                   *executor_);
}

void Workspace::sharp_view_phase()
{
    std::optional<SharpPart> part = sharp_.take();
    if (!part || !view_.zoomed())
        return;
    ZoomedDrawing drawing = canvas_.zoomed();
    drawing.sharp = std::move(part->picture);
    drawing.sharp_area = part->area;
    drawing.sharp_zoom = part->zoom;
    canvas_.set_zoomed(std::move(drawing));
}

// Turning the picture by quarter turns, so that a tall photograph can fill
// a wide canvas. It is another view of the same photograph, as a resize is:
// the chain follows its features, the history's steps keep theirs, and the
// photograph's own pixels are unchanged.
bool Workspace::rotate(int quarter_turns)
{
    // Refused from Start on: the straightened chain and its band are laid
    // out on the canvas as it was, and the ghost would leave them behind.
    // During a demonstration the points placed are the run's own.
    if (!can_edit() || !picture_.source_img() || clockwise_quarter_turns(quarter_turns) == 0)
        return false;
    gesture_.cancel();
    // The turned picture is shown whole, as a new one is.
    zoom_to_fit();
    const PictureTurn before = picture_.turn();
    picture_.turn_by(quarter_turns);
    chain_.follow_turn(before, picture_.turn(), placement());
    results_.request_calculation();
    // Fitted at once, or (while nobody sees the canvas) when it comes back
    // into view: the turned picture no longer fits as the old one did.
    picture_.fit();
    picture_.draw();
    return true;
}

}  // namespace vantrel
