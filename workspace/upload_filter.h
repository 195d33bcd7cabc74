#pragma once

#include <string>

namespace vantrel {

// The upload dialog's filter: the picture formats the program opens (those
// its desktop entry offers: JPEG, PNG, WebP, TIFF, GIF, HEIF and AVIF), by
// their usual endings in either case, with saved measurements (CSV), then
// the pictures alone, the measurements alone, and every file, last. In
// Qt's "Name (*.a *.b);;Name (*)" form, in Russian or English.
std::string upload_filter(bool english);

}  // namespace vantrel
