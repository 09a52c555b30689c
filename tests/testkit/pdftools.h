#pragma once
// What a printed PDF holds, read with poppler's command-line tools
// (pdftotext, pdfinfo, pdffonts of poppler-utils). Header-only.
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace testkit::pdf {

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of every page, columns kept in place; pages split by form feeds.
inline QString text(const QString& pdf)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

inline int pages(const QString& pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The size of the first page in points.
inline QSizeF pageSize(const QString& pdf)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                                              .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

// The names of the embedded fonts, as pdffonts lists them (subset prefix dropped).
inline QStringList fonts(const QString& pdf)
{
    QStringList names;
    const QStringList lines = run(QStringLiteral("pdffonts"), {pdf}).split(u'\n');
    for (int i = 2; i < lines.size(); ++i) {
        QString name = lines[i].section(u' ', 0, 0, QString::SectionSkipEmpty);
        if (name.isEmpty())
            continue;
        if (name.size() > 7 && name[6] == u'+')
            name = name.mid(7);
        names << name;
    }
    return names;
}

} // namespace testkit::pdf
