#pragma once

namespace vantrel {

// The two process-wide values beside the workspace: the language (0
// Russian, 1 English) and the entry counter (0 before the first entry into
// the workspace, 1 until the next tick, 2 afterwards). The window owns them
// and lends them to the pages and the workspace.
struct SessionFlags {
    int english = 0;
    int costil = 0;
};

}  // namespace vantrel
