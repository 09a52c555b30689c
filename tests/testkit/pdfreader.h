#pragma once
// Reads a PDF with Debian's poppler tools (pdfinfo, pdftotext -bbox): what a
// print test checks is the file a user would get, read by another program.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace testkit {

struct PdfWord {
    int page = 0; // from 0
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points from the page's top left
    QString text;
};

struct PdfFacts {
    int pages = 0;
    double pageWidth = 0, pageHeight = 0; // points
    std::vector<PdfWord> words;
};

inline constexpr double kPointsPerMm = 72.0 / 25.4;

inline QString runPoppler(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(180000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Whether the file is a PDF written to its end (the header and the end-of-file
// mark), which is what can be checked where poppler cannot run.
inline bool isWholePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return bytes.startsWith("%PDF-") && bytes.right(32).contains("%%EOF");
}

// Empty facts (no pages) when the file cannot be read.
inline PdfFacts readPdf(const QString& path)
{
    PdfFacts facts;
    const QString info = runPoppler(QStringLiteral("pdfinfo"), {path});
    const auto pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(info);
    const auto size = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption).match(info);
    if (!pages.hasMatch() || !size.hasMatch())
        return facts;
    facts.pages = pages.captured(1).toInt();
    facts.pageWidth = size.captured(1).toDouble();
    facts.pageHeight = size.captured(2).toDouble();

    const QString boxes = runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int page = -1;
    for (auto it = tag.globalMatch(boxes); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = match.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        facts.words.push_back({page, match.captured(1).toDouble(), match.captured(2).toDouble(),
                               match.captured(3).toDouble(), match.captured(4).toDouble(), text});
    }
    return facts;
}

struct PdfCharacter {
    int page = 0; // from 0
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points from the page's top left
    char32_t code = 0;
};

// Every visible character with its box, as Debian's python3-pdfminer reads it (its boxes are
// a glyph's advance across and the font's size down); empty when it cannot.
// With drawnLines, the lines and curves drawn instead (code 0).
inline std::vector<PdfCharacter> readPdfCharacters(const QString& path, bool drawnLines = false)
{
    std::vector<PdfCharacter> characters;
    QStringList arguments{QStringLiteral(VARDELIO_SOURCE_DIR "/tests/testkit/pdfchars.py")};
    if (drawnLines)
        arguments << QStringLiteral("--lines");
    const QStringList lines = runPoppler(QStringLiteral("/usr/bin/python3"), arguments << path).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList parts = line.split(u' ');
        if (parts.size() != 6)
            continue;
        characters.push_back({parts[0].toInt(), parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble(),
                              parts[4].toDouble(), char32_t(parts[5].toUInt())});
    }
    return characters;
}

// The text of every page with the columns kept in place (pdftotext -layout);
// pages end with a form feed.
inline QString readPdfLayoutText(const QString& path)
{
    return runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// The names of the fonts the file uses (pdffonts), without the subset prefix.
inline QStringList readPdfFonts(const QString& path)
{
    QStringList names;
    const QStringList lines = runPoppler(QStringLiteral("pdffonts"), {path}).split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QString name = lines[i].section(u' ', 0, 0, QString::SectionSkipEmpty);
        if (name.size() > 7 && name[6] == u'+')
            name = name.mid(7);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

} // namespace testkit
