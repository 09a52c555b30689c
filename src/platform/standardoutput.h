#pragma once

namespace platform {

// Makes standard output write bytes as they are: Windows would otherwise turn
// every "\n" into "\r\n", which changes a CSV or a file sent down a pipe.
void useBinaryStandardOutput();

} // namespace platform
