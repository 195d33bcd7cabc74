#pragma once

// The test program's own argc and argv, as main() received them.

namespace vantrel::testing {

extern int process_argc;
extern char** process_argv;

}  // namespace vantrel::testing
