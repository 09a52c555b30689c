#pragma once
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace testkit {

// A scratch folder that disappears with the test.
class TempDir {
public:
    TempDir() { dir_.setAutoRemove(true); }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

private:
    QTemporaryDir dir_;
};

} // namespace testkit
