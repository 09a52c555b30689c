#include "filenames.h"

#include <QFile>

namespace platform {

bool fileNameLengthFits(const QString& fileName)
{
#if defined(Q_OS_WIN)
    return fileName.size() <= kLongestFileName;
#else
    return fileName.size() <= kLongestFileName && QFile::encodeName(fileName).size() <= 255;
#endif
}

} // namespace platform
