#pragma once
// The input layout shared by the fuzz targets: two bytes (little-endian)
// choosing where the rest splits, then the table file followed by its memo
// file. The memo part is written under both memo names (.fpt and .dbt) so
// that either reader sees it; without a memo part no memo file exists.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzzing {

class InputFiles {
public:
    // Writes the files of one input; false when the input is too short to split.
    bool write(const uint8_t* data, size_t size) const
    {
        if (size < 2)
            return false;
        // Nothing left by the previous input (journals, rebuilt files) may reach this one.
        QDir scratch(dir.path());
        for (const QString& name : scratch.entryList(QDir::Files | QDir::Hidden))
            scratch.remove(name);
        const size_t body = size - 2;
        const size_t split = (size_t(data[0]) | size_t(data[1]) << 8) % (body + 1);
        writeFile(table, data + 2, split);
        if (split < body) {
            writeFile(fpt, data + 2 + split, body - split);
            writeFile(dbt, data + 2 + split, body - split);
        }
        return true;
    }

    static const InputFiles& instance()
    {
        static const InputFiles files;
        return files;
    }

    const QString& tablePath() const { return table; }

private:
    InputFiles() = default;

    static void writeFile(const QString& path, const uint8_t* data, size_t size)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort(); // the harness itself is broken
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }

    // Memory-backed when /dev/shm exists: the files are rewritten for every input.
    QTemporaryDir dir{QDir(QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm")
                                                                         : QDir::tempPath())
                          .filePath(QStringLiteral("fuzz-XXXXXX"))};
    QString table = dir.filePath(QStringLiteral("fuzz.dbf"));
    QString fpt = dir.filePath(QStringLiteral("fuzz.fpt"));
    QString dbt = dir.filePath(QStringLiteral("fuzz.dbt"));
};

} // namespace fuzzing
