#pragma once

// Whole-file advisory locks between processes: one exclusive holder, or any number of
// shared ones. Locks never wait; a refusal means another program holds the file.
namespace dbf::lock {

enum class Kind { Shared, Exclusive };

bool tryLock(int fd, Kind kind); // also converts a held lock to the other kind
void unlock(int fd);

} // namespace dbf::lock
