#pragma once

namespace platform {

// Hands memory that the program has freed back to the system, after work
// that builds and drops large temporary tables (the load of the checklists):
// otherwise the allocator keeps it and the program looks as large as its
// peak. Harmless when there is nothing to give back.
void releaseFreedMemory();

} // namespace platform
