#pragma once

// What the program's modules (the decoders, the document viewer) share with
// the program that loads them: how a module's entry point is exported, and
// a module's file name on this system.

#if defined(_WIN32)
#define VANTREL_MODULE_EXPORT __declspec(dllexport)
#elif defined(__GNUC__)
#define VANTREL_MODULE_EXPORT __attribute__((visibility("default")))
#else
#define VANTREL_MODULE_EXPORT
#endif

// A module's file name on this system, from its target's name.
#if defined(_WIN32)
#define VANTREL_MODULE_FILE(target) "lib" target ".dll"
#else
#define VANTREL_MODULE_FILE(target) "lib" target ".so"
#endif
