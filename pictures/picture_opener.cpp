/*
 * Runs each request as one job on the executor and passes the outcome back through a shared slot.
 * The slot's id ties a job to its request: the job checks it before each file and hands it in with
 * the result. The pending request is set when asked for and cleared once its result is taken.
 */
#include "pictures/picture_opener.h"

#include <utility>

#include "pictures/picture_io.h"

namespace vantrel {

PictureOpener::PictureOpener()
    : executor_(std::make_shared<InlineExecutor>())
{
}

void PictureOpener::set_executor(std::shared_ptr<DecodeExecutor> executor)
{
    executor_ = std::move(executor);
}

void PictureOpener::request(std::vector<std::string> paths, PictureArrival arrival)
{
    const std::uint64_t id = slot_->ask();
    pending_ = Request{arrival, paths};
    // The job holds the slot itself and not this object, so it may outlive the opener.
    executor_->submit([slot = slot_, id, paths = std::move(paths), arrival](std::stop_token stop) {
        OpenedPicture done{arrival, {}};
        bool kept = false;
        for (const std::string& path : paths) {
            if (stop.stop_requested() || !slot->wanted(id))
                return;  // replaced before it was done, or the program is closing
            OpenedFile opened{path, nullptr, nullptr};
            try {
                const FileStamp stamp = check_picture_file(path);
                auto working = std::make_shared<const Picture>(decode_working_copy(path, kWorkingMaxSide, stop));
                require_unchanged(path, stamp);
                // Later files are still decoded, to learn whether they fail. If the first of three
                // fails, the second keeps its copy and the third's is dropped.
                if (!kept)
                    opened.working = std::move(working);
                kept = true;
            } catch (const DecodeCancelled&) {
                return;
            } catch (...) {
                opened.failure = std::current_exception();
            }
            done.files.push_back(std::move(opened));
        }
        slot->deliver(id, std::move(done));
    });
}

std::optional<OpenedPicture> PictureOpener::take_finished()
{
    std::optional<OpenedPicture> done = slot_->take();
    if (done)
        pending_.reset();
    return done;
}

}  // namespace vantrel
