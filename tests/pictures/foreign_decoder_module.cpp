// A stand-in for a decoder module from another build, for the loader's
// checks: with FOREIGN_INTERFACE_VERSION it speaks that interface version,
// without it it is a module from before interface versions.

#include "pictures/decoder_interface.h"

#ifdef FOREIGN_INTERFACE_VERSION
extern "C" int vantrel_decoder_entry(const vantrel::DecoderFunctions** functions)
{
    *functions = nullptr;
    return FOREIGN_INTERFACE_VERSION;
}
#else
extern "C" VANTREL_MODULE_EXPORT const void* vantrel_decoder_functions()
{
    return nullptr;
}
#endif
