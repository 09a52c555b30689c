#pragma once
#include <QByteArrayView>
#include <QString>
#include <stdexcept>

namespace platform {

class AtomicWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces the file at path with data so that a reader, or the next run after a
// crash or power cut, finds either the old content or the new one, never a mix:
// the data goes to a temporary file in the same folder, is forced to disk, and
// the temporary file is then renamed over the target. On failure the target is
// untouched, the temporary file is removed and AtomicWriteError (Italian
// message naming the file) is thrown.
void writeFileAtomically(const QString& path, QByteArrayView data);

// Removes from the folder the temporary files of writes above that were cut off
// (".ultimo.mem.0badcafe.tmp"), and nothing else. Call only while no such write
// runs there.
void removeInterruptedWrites(const QString& folder);

} // namespace platform
