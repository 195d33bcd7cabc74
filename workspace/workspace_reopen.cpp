// A saved measurement opened again: its photograph is found and opened as
// an upload is, and once it is shown the chain is put back on it from the
// photograph's pixels, as if clicked there.

#include "measurement/results_table.h"
#include "workspace/chain_style.h"
#include "workspace/measurement_reopen.h"
#include "workspace/workspace.h"

namespace vantrel {

void Workspace::open_measurement(const std::string& path, PictureArrival arrival)
{
    const bool english = session_.english != 0;
    ReopenedMeasurement reopened = read_measurement_file(path, english);
    if (reopened.failure) {
        ui_.report_error(*reopened.failure);
        return;
    }
    const std::vector<std::string> found =
        picture_candidates(reopened.read.picture, path, catalogue_.img_names());
    std::string picture;
    if (!found.empty()) {
        picture = found.front();
    } else {
        ui_.report_error(missing_picture(reopened.read.picture, path, english));
        const std::optional<std::string> chosen = ui_.choose_picture_file();
        if (!chosen)
            return;
        picture = *chosen;
    }
    pending_chain_ = PendingChain{picture, std::move(reopened.read.points), reopened.read.scale};
    open_pictures({picture}, arrival == PictureArrival::command_line ? arrival : PictureArrival::upload);
}

void Workspace::restore_pending_chain()
{
    // Put back once the workspace has its real size, on the picture it was measured on.
    if (!pending_chain_ || session_.costil != 2 || picture_.img_name() != pending_chain_->picture)
        return;
    const PendingChain pending = std::move(*pending_chain_);
    pending_chain_.reset();
    if (pending.scale)
        scale_line_.set(pending.picture, *pending.scale);
    const PictureHandle& source = picture_.source_img();
    const double sx = source && source->file_width > 0 ? double(source->width) / source->file_width : 1.0;
    const double sy = source && source->file_height > 0 ? double(source->height) / source->file_height : 1.0;
    for (const PointF& photo : pending.points) {
        // The photograph's pixels onto the working copy, centres on centres, as shown.
        const PointF working{(photo.x + 0.5) * sx - 0.5, (photo.y + 0.5) * sy - 0.5};
        const PointF on_picture = picture_.turn().to_shown(working);
        const std::size_t index = chain_.size();
        chain_.insert(index, {placement().to_canvas(on_picture), on_picture, kOwnClickedColor});
        history_.record({EditKind::add, index, {}, chain_.point(index), {}, placement(), {}, picture_.turn()});
    }
}

}  // namespace vantrel
