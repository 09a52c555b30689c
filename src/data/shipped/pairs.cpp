/*
 * Reads a shipped file of tab-separated pairs into a hash; the embedded copy is consulted only
 * when the Data folder has no such file.
 */
#include "data/shipped/pairs.h"

#include "data/shipped/datafolder.h"

#include <QDir>
#include <QFile>

namespace data::shipped {

QHash<QString, QString> readShippedPairs(const QString& appDir, const char* fileName)
{
    QFile file(QDir(appDir).filePath(QStringLiteral("Data/") + QLatin1String(fileName)));
    if (!file.exists())
        file.setFileName(QLatin1String(kEmbeddedData) + u'/' + QLatin1String(fileName));
    QHash<QString, QString> pairs;
    if (!file.open(QIODevice::ReadOnly))
        return pairs;
    // Trimming takes off the CR of a CR LF ending, and a tab at the end too, so "ITA\t" yields one
    // part and is skipped.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> pair = line.trimmed().split('\t');
        if (pair.size() == 2 && !pair[0].isEmpty())
            pairs.insert(QString::fromUtf8(pair[0]).toUpper(), QString::fromUtf8(pair[1]).trimmed());
    }
    return pairs;
}

} // namespace data::shipped
