#pragma once

#include <string>

#include "workspace/picture.h"
#include "workspace/picture_io.h"

// The decoder module: libvips and the eighty or so libraries it brings are
// loaded with it, at run time, instead of with the program, where they would
// hold up everything before the first window. The program reaches it through
// the functions below, looked up by name when it is loaded.

#if defined(__GNUC__)
#define VANTREL_DECODER_EXPORT __attribute__((visibility("default")))
#else
#define VANTREL_DECODER_EXPORT
#endif

namespace vantrel {

// Starts libvips (once; later calls return at once).
void start_decoder();
// decode_working_copy and load_stretched without the prefetched pictures.
// Both throw PictureError.
Picture decode_working_copy_now(const std::string& path, int max_side);
Picture load_stretched_now(const std::string& path, int width, int height, Alpha alpha);

struct DecoderFunctions {
    void (*start)();
    Picture (*decode_working_copy)(const std::string& path, int max_side);
    Picture (*load_stretched)(const std::string& path, int width, int height, Alpha alpha);
};

// The module's file name, and the one name looked up in it.
constexpr const char* kDecoderModuleFile = "libvantrel_decoder.so";
constexpr const char* kDecoderEntry = "vantrel_decoder_functions";

}  // namespace vantrel

extern "C" VANTREL_DECODER_EXPORT const vantrel::DecoderFunctions* vantrel_decoder_functions();
