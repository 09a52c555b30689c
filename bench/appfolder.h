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
#include <QString>

namespace bench {

inline void writeGeneratedAppFolder(const QString& appDir, int worldRows, int italianRows, const QDate& today)
{
    QDir(appDir).mkpath(QStringLiteral("Data"));
    data::generator::Options options;
    options.worldRows = worldRows;
    options.italianRows = italianRows;
    options.lots = 2000;
    options.seed = 2024;
    data::generator::generate(QDir(appDir).filePath(QStringLiteral("Data")), options);
    for (const char* name : {"stati", "comuni", "province", "cattura", "user"})
        data::createTable(QString::fromLatin1(name),
                          QDir(appDir).filePath(QStringLiteral("Data/%1.dbf").arg(QLatin1String(name))))
            ->close();
    data::handover::writeBackupDate(appDir, today);
}

} // namespace bench
