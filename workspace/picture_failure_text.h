#pragma once

#include <exception>
#include <string>

#include "workspace/failure_text.h"

namespace vantrel {

// What the user is told when a file can't be shown as a picture:
// "Could not open the picture: PATH: REASON", in the interface's language.
// The reasons of the program's own checks (no such file, a folder, a pipe,
// an empty file...) are its own. For a file the decoder refuses, the reason
// says in words what its refusal means, and the decoder's own words (the
// library's, in English) become the detail, after the path. A failure that
// is not a PictureError is told as one for `path`.
FailureText picture_failure_text(const std::exception& error, const std::string& path, bool english);

}  // namespace vantrel
