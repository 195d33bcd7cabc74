#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "pictures/decode_executor.h"
#include "pictures/newest_result.h"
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

// Decodes the pictures the workspace is asked to open on the executor it
// is given, one request at a time: a newer request replaces one still
// being decoded, whose result is then thrown away (a job not yet started is
// skipped). A job the executor stops delivers nothing. Only the GUI thread
// calls it; the jobs share nothing with it but the slot their result goes to.
class PictureOpener {
public:
    PictureOpener();

    void set_executor(std::shared_ptr<DecodeExecutor> executor);

    // Starts decoding the files, one after another, as one request. Each is
    // looked at in the job (check_picture_file, which can block on a slow
    // disk), and refused when it has changed by the end of its decode.
    void request(std::vector<std::string> paths, PictureArrival arrival);

    // The newest request's outcome once its decode has ended, handed out
    // once; nothing before that.
    std::optional<OpenedPicture> take_finished();

    // The request not handed out yet: how it came and the files it asked for.
    struct Request {
        PictureArrival arrival;
        std::vector<std::string> paths;
    };
    const std::optional<Request>& pending_request() const { return pending_; }
    bool pending() const { return pending_.has_value(); }

private:
    std::shared_ptr<NewestResult<OpenedPicture>> slot_ = std::make_shared<NewestResult<OpenedPicture>>();
    std::shared_ptr<DecodeExecutor> executor_;
    std::optional<Request> pending_;
};

}  // namespace vantrel
