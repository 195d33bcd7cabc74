#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "workspace/decode_executor.h"
#include "workspace/picture.h"
#include "workspace/picture_file.h"

namespace vantrel {

// How a picture came to be opened, which decides what showing it does.
enum class PictureArrival {
    catalogue_step,  // "<" or ">": the position has moved; the chain is cleared
    upload,          // the file dialog: the picture joins the catalogue; the chain is cleared
};

// A picture asked for, once its decode has ended: the working copy, or why
// there is none.
struct OpenedPicture {
    std::string path;
    PictureArrival arrival = PictureArrival::upload;
    PictureHandle working;
    std::exception_ptr failure;
};

// Decodes the pictures the workspace is asked to open on the executor it
// is given, one request at a time: a newer request replaces one still
// being decoded, whose result is then thrown away (a job not yet started is
// skipped). Only the GUI thread calls it; the jobs share nothing with it but
// the slot their result goes to.
class PictureOpener {
public:
    PictureOpener();

    void set_executor(std::shared_ptr<DecodeExecutor> executor);

    // Starts decoding path, which check_picture_file found as `stamp`; a
    // file that is no longer so when its decode ends is refused.
    void request(const std::string& path, PictureArrival arrival, const FileStamp& stamp);

    // The newest request's outcome once its decode has ended, handed out
    // once; nothing before that.
    std::optional<OpenedPicture> take_finished();

    // Whether a request has not been handed out yet.
    bool pending() const { return pending_; }

private:
    struct Slot {
        std::mutex lock;
        std::uint64_t newest = 0;
        std::optional<OpenedPicture> finished;
    };

    std::shared_ptr<Slot> slot_;
    std::shared_ptr<DecodeExecutor> executor_;
    bool pending_ = false;
};

}  // namespace vantrel
