#pragma once

namespace chimeron {

// Gives the pages that freed memory leaves behind back to the system: after a large piece of
// work (a calendar of many megabytes read and dropped) the allocator would otherwise keep them
// for the rest of the run.
void ReturnFreedMemory();

}  // namespace chimeron
