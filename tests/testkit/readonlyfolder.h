#pragma once
// A folder that cannot be written while one lives: a read-only bind mount of it
// onto itself when the test runs as root on Linux (whom permissions do not
// stop), else the write permission of the folder and of its files taken away
// (on Windows, which keeps no write bit on folders, the read-only mark of the
// files). made() says whether it could be had.
#include <QDir>
#include <QFile>
#include <QString>

#ifdef __linux__
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace testkit {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder)
    {
#ifdef __linux__
        if (geteuid() == 0) {
            const QByteArray path = QFile::encodeName(folder);
            mounted_ = ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0;
            if (mounted_
                && ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
                ::umount2(path.constData(), MNT_DETACH);
                mounted_ = false;
            }
            made_ = mounted_;
            return;
        }
#endif
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            QFile::setPermissions(QDir(folder).filePath(name), QFile::ReadOwner | QFile::ReadUser);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
        // Wine run as root, say, keeps the marks and writes all the same.
        made_ = refusesWrites(folder);
    }
    ~ReadOnlyFolder()
    {
#ifdef __linux__
        if (mounted_) {
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
            return;
        }
        if (geteuid() == 0)
            return;
#endif
        const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        QFile::setPermissions(folder_, writable | QFile::ExeOwner | QFile::ExeUser);
        for (const QString& name : QDir(folder_).entryList(QDir::Files | QDir::Hidden))
            QFile::setPermissions(QDir(folder_).filePath(name), writable);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool made() const { return made_; }

private:
    // A new file cannot be made in the folder, or one of its files cannot be opened for writing.
    static bool refusesWrites(const QString& folder)
    {
        QFile probe(QDir(folder).filePath(QStringLiteral(".prova-sola-lettura")));
        if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        probe.close();
        probe.remove();
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            if (QFile file(QDir(folder).filePath(name)); !file.open(QIODevice::ReadWrite))
                return true;
        return false;
    }

    QString folder_;
    bool mounted_ = false;
    bool made_ = false;
};

} // namespace testkit
