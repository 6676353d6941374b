#include "platform/free_memory.h"

#include <malloc.h>

namespace chimeron {

// Trims every arena, those of finished threads included, not only the top of the main heap.
void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace chimeron
