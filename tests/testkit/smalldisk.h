#pragma once
// A folder that is a small disk of its own (a tmpfs mounted on it), so that a test
// can see what a full disk really does. Needs the right to mount (root on Linux);
// mounted() says whether it could be had.
#include <QDir>
#include <QFile>
#include <QString>

#ifdef __linux__
#include <sys/mount.h>
#endif

namespace testkit {

class SmallDisk {
public:
    SmallDisk(const QString& folder, int kilobytes) : folder_(folder)
    {
        QDir().mkpath(folder);
#ifdef __linux__
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
#else
        Q_UNUSED(kilobytes);
#endif
    }
    ~SmallDisk()
    {
#ifdef __linux__
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
#endif
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Makes the disk this size, its files kept (more room, as a user who frees some).
    bool resize(int kilobytes)
    {
#ifdef __linux__
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        return mounted_
               && ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", MS_REMOUNT, options.constData()) == 0;
#else
        Q_UNUSED(kilobytes);
        return false;
#endif
    }

private:
    QString folder_;
    bool mounted_ = false;
};

} // namespace testkit
