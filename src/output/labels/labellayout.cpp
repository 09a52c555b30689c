/*
 * Turns the JSON text of a label layout into a checked LabelLayout and chooses between the file in
 * the program's folder and the copy in the resources. parseLayout is the one gate for both
 * sources, so the page arithmetic done with a parsed layout can count on at least one label per
 * row and one row per page. loadLayout needs the built-in copy first, as it is both the fallback
 * and the text written out when the folder has no file.
 */
#include "labellayout.h"

#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

// Stands outside the namespaces because Q_INIT_RESOURCE cannot be used inside one.
static void registerLabelLayouts() { Q_INIT_RESOURCE(labellayouts); }

namespace output::labels {

namespace {

QString layoutFileName(const QString& name) { return name + QStringLiteral(".json"); }

// A missing or non-numeric value comes back as -1, which parseLayout's range checks refuse, so a
// gap left out is an error while a gap of 0 is valid.
double number(const QJsonObject& object, const char* group, const char* key)
{
    return object.value(QLatin1String(group)).toObject().value(QLatin1String(key)).toDouble(-1);
}

} // namespace

int LabelLayout::rowsPerPage() const
{
    const double room = pageHeight - 2 * marginTop; // as much paper free below as above
    // n rows need n heights but only n - 1 gaps, so one gap is added to the room before dividing.
    // With 277 mm of room, labels of 10 mm and gaps of 2 mm, 279 / 12 gives 23 rows, which take
    // 274 mm.
    return labelHeight <= 0 ? 0 : int(std::floor((room + gapDown) / (labelHeight + gapDown)));
}

QString layoutName(Alignment alignment, int typeSize)
{
    return QStringLiteral("etichL5F%1%2")
        .arg(typeSize)
        .arg(alignment == Alignment::Center ? QStringLiteral("Center") : QStringLiteral("Left"));
}

int labelsPerRow(int typeSize) { return 12 - typeSize; }

QStringList smallLayoutNames()
{
    return {QStringLiteral("etich15x8"), QStringLiteral("etich15x8Orizz"), QStringLiteral("etich18x8"),
            QStringLiteral("etich18x8Orizz"), QStringLiteral("etich20x10"), QStringLiteral("etich20x10Orizz")};
}

std::optional<LabelLayout> parseLayout(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    LabelLayout layout;
    layout.name = object.value(QLatin1String("name")).toString();
    layout.pageWidth = number(object, "page", "width_mm");
    layout.pageHeight = number(object, "page", "height_mm");
    layout.marginLeft = number(object, "margins_mm", "left");
    layout.marginTop = number(object, "margins_mm", "top");
    layout.labelWidth = number(object, "label", "width_mm");
    layout.labelHeight = number(object, "label", "height_mm");
    layout.padding = number(object, "label", "padding_mm");
    layout.gapAcross = number(object, "gaps_mm", "across");
    layout.gapDown = number(object, "gaps_mm", "down");
    layout.perRow = object.value(QLatin1String("labels_per_row")).toInt(0);
    layout.fontFamily = object.value(QLatin1String("font")).toObject().value(QLatin1String("family")).toString();
    const QJsonObject font = object.value(QLatin1String("font")).toObject();
    layout.fontSize = font.value(QLatin1String("size_pt")).toDouble(0);
    // Without a minimum, the body size itself is the limit and lines are not drawn smaller.
    layout.minFontSize = font.value(QLatin1String("min_size_pt")).toDouble(layout.fontSize);
    const QJsonValue cutMarks = object.value(QLatin1String("cut_marks"));
    // A missing cut_marks means no marks, but a value of another type, such as "yes" or 1, refuses
    // the whole layout.
    if (!cutMarks.isUndefined() && !cutMarks.isBool())
        return std::nullopt;
    layout.cutMarks = cutMarks.toBool(false);
    const QString alignment = object.value(QLatin1String("alignment")).toString();
    if (alignment == QLatin1String("center"))
        layout.alignment = Alignment::Center;
    else if (alignment != QLatin1String("left"))
        return std::nullopt;

    const bool lengthsKnown = layout.pageWidth > 0 && layout.pageHeight > 0 && layout.marginLeft >= 0
        && layout.marginTop >= 0 && layout.labelWidth > 0 && layout.labelHeight > 0 && layout.padding >= 0
        && layout.gapAcross >= 0 && layout.gapDown >= 0;
    const bool sizesKnown = layout.fontSize >= kSmallestFontSize && layout.fontSize <= kLargestFontSize
        && layout.minFontSize > 0 && layout.minFontSize <= layout.fontSize;
    // The padding comes off both sides, so twice its size must stay under the shorter side or no
    // text area is left.
    if (!lengthsKnown || !sizesKnown || layout.name.isEmpty() || layout.fontFamily.isEmpty()
        || layout.perRow <= 0 || 2 * layout.padding >= std::min(layout.labelWidth, layout.labelHeight))
        return std::nullopt;
    const double rowWidth = layout.perRow * layout.labelWidth + (layout.perRow - 1) * layout.gapAcross;
    // Only the left margin is counted, so a row may run up to the right edge of the paper: 8
    // labels of 24 mm with gaps of 1 mm take 199 mm, and a 210 mm page leaves at most 11 mm for
    // the margin.
    if (layout.marginLeft + rowWidth > layout.pageWidth || layout.rowsPerPage() < 1)
        return std::nullopt;
    return layout;
}

QByteArray builtInLayoutText(const QString& name)
{
    registerLabelLayouts();
    QFile file(QStringLiteral(":/labels/") + layoutFileName(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<LabelLayout> builtInLayout(const QString& name)
{
    const QByteArray text = builtInLayoutText(name);
    return text.isEmpty() ? std::nullopt : parseLayout(text);
}

LayoutChoice loadLayout(const QString& appFolder, const QString& name)
{
    const std::optional<LabelLayout> builtIn = builtInLayout(name);
    // An unknown name is the caller's error and throws; a bad file in the folder is only reported
    // in the result.
    if (!builtIn)
        throw std::invalid_argument("no label layout named " + name.toStdString());
    const QString path = QDir(appFolder).filePath(layoutFileName(name));
    QFile file(path);
    if (!file.exists()) {
        // Best effort: a folder that takes no file still prints with the copy.
        try {
            platform::writeFileAtomically(path, builtInLayoutText(name));
        } catch (const platform::AtomicWriteError&) {
        }
        return {*builtIn, {}};
    }
    std::optional<LabelLayout> layout;
    if (file.open(QIODevice::ReadOnly))
        layout = parseLayout(file.readAll());
    // The name inside the file must match too, so one layout's file copied under another's name is
    // not taken for it.
    if (layout && layout->name == name)
        return {*layout, {}};
    return {*builtIn, QStringLiteral("Il file del formato di etichetta \"%1\" non è leggibile o non è valido: "
                                      "si usa il formato originale del programma.")
                          .arg(QDir::toNativeSeparators(path))};
}

} // namespace output::labels
