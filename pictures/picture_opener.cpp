#include "pictures/picture_opener.h"

#include <utility>

#include "pictures/picture_io.h"

namespace vantrel {

namespace {

bool still_newest(std::mutex& lock, const std::uint64_t& newest, std::uint64_t id)
{
    const std::scoped_lock guard(lock);
    return newest == id;
}

}  // namespace

PictureOpener::PictureOpener()
    : slot_(std::make_shared<Slot>()), executor_(std::make_shared<InlineExecutor>())
{
}

void PictureOpener::set_executor(std::shared_ptr<DecodeExecutor> executor)
{
    executor_ = std::move(executor);
}

void PictureOpener::request(std::vector<PictureToOpen> files, PictureArrival arrival)
{
    std::uint64_t id = 0;
    {
        const std::scoped_lock guard(slot_->lock);
        id = ++slot_->newest;
        slot_->finished.reset();  // an older outcome nobody took is void now
    }
    pending_ = true;
    pending_arrival_ = arrival;
    pending_paths_.clear();
    for (const PictureToOpen& file : files)
        pending_paths_.push_back(file.path);
    executor_->submit([slot = slot_, id, files = std::move(files), arrival](std::stop_token stop) {
        OpenedPicture done{arrival, {}};
        bool kept = false;
        for (const PictureToOpen& file : files) {
            if (stop.stop_requested() || !still_newest(slot->lock, slot->newest, id))
                return;  // replaced before it was done, or the program is closing
            OpenedFile opened{file.path, nullptr, nullptr};
            try {
                const FileStamp stamp = file.stamp ? *file.stamp : check_picture_file(file.path);
                auto working = std::make_shared<const Picture>(
                    decode_working_copy(file.path, kWorkingMaxSide, stop));
                require_unchanged(file.path, stamp);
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
        const std::scoped_lock guard(slot->lock);
        if (slot->newest == id)
            slot->finished = std::move(done);
    });
}

std::optional<PictureArrival> PictureOpener::pending_arrival() const
{
    if (!pending_)
        return std::nullopt;
    return pending_arrival_;
}

std::optional<OpenedPicture> PictureOpener::take_finished()
{
    std::optional<OpenedPicture> done;
    {
        const std::scoped_lock guard(slot_->lock);
        done.swap(slot_->finished);
    }
    if (done) {
        pending_ = false;
        pending_paths_.clear();
    }
    return done;
}

}  // namespace vantrel
