#pragma once

#include <stop_token>
#include <string>

#include "pictures/picture.h"
#include "pictures/picture_io.h"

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
// Both throw PictureError; a decode whose stop is requested throws
// DecodeCancelled.
Picture decode_working_copy_now(const std::string& path, int max_side, std::stop_token stop);
Picture load_stretched_now(const std::string& path, int width, int height, Alpha alpha);

struct DecoderFunctions {
    void (*start)();
    Picture (*decode_working_copy)(const std::string& path, int max_side, std::stop_token stop);
    Picture (*load_stretched)(const std::string& path, int width, int height, Alpha alpha);
};

// The version of everything the program and the module share: the
// functions above, and the Picture, PictureError, DecodeCancelled, Alpha and
// std::stop_token they pass. Any change to those makes it one higher, so
// that a module from another build is refused with both versions named
// instead of misread.
constexpr int kDecoderInterfaceVersion = 3;

// The module's file name, and its one entry point, which fills in its
// functions and returns the interface version they speak. Its name and
// signature never change, so every module can be asked.
constexpr const char* kDecoderModuleFile = "libvantrel_decoder.so";
constexpr const char* kDecoderEntry = "vantrel_decoder_entry";
using DecoderEntry = int (*)(const DecoderFunctions** functions);
// The entry point of modules from before interface versions.
constexpr const char* kUnversionedDecoderEntry = "vantrel_decoder_functions";

}  // namespace vantrel

extern "C" VANTREL_DECODER_EXPORT int vantrel_decoder_entry(const vantrel::DecoderFunctions** functions);
