#include <memory>
#include <stdexcept>

#include "workspace/catalogue.h"
#include "workspace/fitted_picture.h"
#include "workspace/picture_file.h"
#include "workspace/picture_io.h"
#include "workspace/workspace.h"

namespace vantrel {

void Workspace::build_catalogue()
{
    state_.img_names = list_catalogue("pics");
    if (state_.img_names.empty())
        throw std::runtime_error("pics: no *.jpg or *.png picture in the folder");
    ui_.set_name_label(state_.img_names.front());
}

void Workspace::load_default_picture()
{
    load_img(std::string(kDefaultPicture));
    state_.counter = catalogue_position(state_.img_names, kDefaultPicture);
}

// Replaces the current picture with a new working copy, fitted to the
// canvas (or, while the canvas can't be seen, once it can); a chain drawn
// before stays where it is on the canvas, on top of it.
void Workspace::show_picture(const std::string& name, PictureHandle working)
{
    // The history's picture positions are on the picture being replaced.
    cancel_gesture();
    history_.clear();
    const PicturePlacement before = placement();
    state_.img_name = name;
    state_.source_img = std::move(working);
    rebase_chain(before);
    stretch_source();
    ui_.set_name_label(name);
    draw_picture();
}

// img becomes the working copy fitted to the canvas, its proportions kept,
// or nothing while the canvas can't be seen.
void Workspace::stretch_source()
{
    state_.pil_img = canvas_shown_
                         ? std::make_shared<const Picture>(fit_picture(*state_.source_img, placement()))
                         : nullptr;
    state_.img = state_.pil_img;
}

// Draws img at (0, 0) beneath everything else, in place of the previous one.
void Workspace::draw_picture()
{
    if (state_.img_obj)
        canvas_.remove(*state_.img_obj);
    state_.img_obj.reset();
    if (!state_.img)
        return;
    state_.img_obj = canvas_.create_picture(0, 0, state_.img);
    canvas_.lower(*state_.img_obj);
}

void Workspace::load_img(const std::optional<std::string>& name)
{
    if (name) {
        show_picture(*name, std::make_shared<const Picture>(decode_working_copy(*name)));
        return;
    }
    if (const std::optional<std::string> chosen = ui_.choose_picture_file())
        open_picture(*chosen, PictureArrival::upload);
}

void Workspace::image_next(int x)
{
    auto& s = state_;
    // The position moves even if the picture can't be shown, so the next
    // step goes past it.
    s.counter = step_position(s.counter, static_cast<int>(s.img_names.size()), x);
    open_picture(s.img_names.at(static_cast<std::size_t>(s.counter)), PictureArrival::catalogue_step);
}

void Workspace::set_decode_executor(std::shared_ptr<DecodeExecutor> executor)
{
    opener_.set_executor(std::move(executor));
}

void Workspace::open_picture(const std::string& path, PictureArrival arrival)
{
    FileStamp stamp;
    try {
        stamp = check_picture_file(path);
    } catch (const std::exception& error) {
        ui_.report_error(picture_failure(error));
        return;
    }
    opener_.request({{path, stamp}}, arrival);
    apply_opened_picture();
    show_busy(opener_.pending());
}

void Workspace::open_pictures(const std::vector<std::string>& paths, PictureArrival arrival)
{
    if (paths.empty())
        return;
    // Each file is looked at in the decode job: nothing here can block on
    // a slow disk, and a file refused is listed with those that fail to decode.
    std::vector<PictureToOpen> files;
    for (const std::string& path : paths)
        files.push_back({path, std::nullopt});
    opener_.request(std::move(files), arrival);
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
        ui_.report_error(picture_failure(file.failure, file.path));
        return;
    }
    auto& s = state_;
    switch (opened->arrival) {
    case PictureArrival::upload:
        s.img_names.push_back(file.path);
        show_picture(file.path, std::move(file.working));
        // A new photograph starts a new chain, as a step through the catalogue does.
        restart();
        break;
    case PictureArrival::catalogue_step:
        s.img_name = file.path;
        s.source_img = std::move(file.working);
        stretch_source();
        ui_.set_name_label(file.path);
        restart();
        break;
    case PictureArrival::drop:
    case PictureArrival::command_line:
        break;
    }
}

void Workspace::apply_opened_batch(OpenedPicture& opened)
{
    auto& s = state_;
    std::string failures;
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < opened.files.size(); ++i) {
        const OpenedFile& file = opened.files[i];
        if (file.failed()) {
            failures += (failures.empty() ? "" : "\n") + picture_failure(file.failure, file.path);
            continue;
        }
        s.img_names.push_back(file.path);
        if (!first) {
            first = i;
            if (opened.arrival == PictureArrival::command_line)
                s.counter = static_cast<int>(s.img_names.size()) - 1;
        }
    }
    if (first) {
        OpenedFile& file = opened.files[*first];
        if (opened.arrival == PictureArrival::command_line)
            start_picture_.emplace(file.path, file.working);
        show_picture(file.path, std::move(file.working));
        restart();
    }
    if (!failures.empty())
        ui_.report_error(failures);
}

void Workspace::show_busy(bool busy)
{
    if (busy == busy_shown_)
        return;
    busy_shown_ = busy;
    ui_.set_busy(busy);
}

// The canvas changed size: the chain follows the picture, and the working
// copy is fitted again (never the already fitted picture, which would lose
// detail at every resize).
void Workspace::resize_image(int width, int height)
{
    cancel_gesture();
    const PicturePlacement before = placement();
    canvas_.set_size(width, height);
    state_.calculation_state = true;
    follow_picture(before);
    if (!state_.source_img)
        return;
    // Nobody sees it now; window resizes on the other pages (and the window
    // settling at start-up) would each cost a full stretch.
    if (!canvas_shown_)
        return;
    stretch_source();
    draw_picture();
}

void Workspace::set_canvas_shown(bool shown)
{
    if (!shown)
        cancel_gesture();
    canvas_shown_ = shown;
    const auto& img = state_.img;
    const bool fits = img && img->width == canvas_.width() && img->height == canvas_.height();
    if (shown && state_.source_img && !fits) {
        stretch_source();
        draw_picture();
    }
}

}  // namespace vantrel
