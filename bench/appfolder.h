#pragma once
// An application folder for the browser benchmarks: generated checklists and
// lots, empty look-up tables, and a backup that is not due, so the figures are
// those of an ordinary start.
#include "data/generator/generator.h"
#include "data/handover.h"
#include "data/layouts.h"
#include "platform/dbf/table.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <stdexcept>

namespace bench {

// The world checklist of a collector of beetles at large: several families,
// a few rows deleted.
inline data::generator::Options beetlesAtLarge(int worldRows, int italianRows)
{
    data::generator::Options options;
    options.worldRows = worldRows;
    options.italianRows = italianRows;
    options.lots = 2000;
    options.seed = 2024;
    options.manyFamilies = true;
    options.deletedWorldShare = 0.01;
    return options;
}

inline void writeGeneratedAppFolder(const QString& appDir, int worldRows, int italianRows, const QDate& today)
{
    QDir(appDir).mkpath(QStringLiteral("Data"));
    data::generator::generate(QDir(appDir).filePath(QStringLiteral("Data")), beetlesAtLarge(worldRows, italianRows));
    for (const char* name : {"stati", "comuni", "province", "cattura", "user"})
        data::createTable(QString::fromLatin1(name),
                          QDir(appDir).filePath(QStringLiteral("Data/%1.dbf").arg(QLatin1String(name))))
            ->close();
    data::handover::writeBackupDate(appDir, today);
}

// A copy of a whole folder, for work that changes the tables (the closing steps).
inline void copyFolder(const QString& from, const QString& to)
{
    QDir(to).removeRecursively();
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(source, target))
            throw std::runtime_error("copy failed: " + source.toStdString());
    }
}

} // namespace bench
