#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "pictures/decode_executor.h"
#include "pictures/picture.h"
#include "pictures/picture_file.h"

namespace vantrel {

// How a picture came to be opened, which decides what showing it does.
enum class PictureArrival {
    catalogue_step,  // "<" or ">": the position has moved; the chain is cleared
    upload,          // the file dialog: the picture joins the catalogue; the chain is cleared
    drop,            // files dropped on the workspace: each one that decodes joins the
                     // catalogue and the first is shown as an upload is; the others are
                     // reported together, and change nothing
    command_line,    // pictures named at start-up: as dropped ones, and the workspace
                     // opens on the first
};

// One file asked for, once its decode has ended: its working copy, or why
// there is none. Of several files asked for together only the first that
// decodes keeps its working copy; the others that decode have neither.
struct OpenedFile {
    std::string path;
    PictureHandle working;
    std::exception_ptr failure;

    bool failed() const { return failure != nullptr; }
};

// A request, once the decodes of all its files have ended.
struct OpenedPicture {
    PictureArrival arrival = PictureArrival::upload;
    std::vector<OpenedFile> files;  // in the order asked for; one for a step or an upload
};

// A file to decode: its stamp when check_picture_file has already looked
// at it, otherwise the decode job looks first.
struct PictureToOpen {
    std::string path;
    std::optional<FileStamp> stamp;
};

// Decodes the pictures the workspace is asked to open on the executor it
// is given, one request at a time: a newer request replaces one still
// being decoded, whose result is then thrown away (a job not yet started is
// skipped). A job the executor stops delivers nothing. Only the GUI thread
// calls it; the jobs share nothing with it but the slot their result goes to.
class PictureOpener {
public:
    PictureOpener();

    void set_executor(std::shared_ptr<DecodeExecutor> executor);

    // Starts decoding the files, one after another, as one request; a file
    // that is no longer as it was stamped when its decode ends is refused.
    void request(std::vector<PictureToOpen> files, PictureArrival arrival);

    // The newest request's outcome once its decode has ended, handed out
    // once; nothing before that.
    std::optional<OpenedPicture> take_finished();

    // Whether a request has not been handed out yet.
    bool pending() const { return pending_; }
    // How that request came, and the files it asked for.
    std::optional<PictureArrival> pending_arrival() const;
    const std::vector<std::string>& pending_paths() const { return pending_paths_; }

private:
    struct Slot {
        std::mutex lock;
        std::uint64_t newest = 0;
        std::optional<OpenedPicture> finished;
    };

    std::shared_ptr<Slot> slot_;
    std::shared_ptr<DecodeExecutor> executor_;
    bool pending_ = false;
    PictureArrival pending_arrival_ = PictureArrival::upload;
    std::vector<std::string> pending_paths_;
};

}  // namespace vantrel
