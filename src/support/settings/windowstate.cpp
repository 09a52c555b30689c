/*
 * Keeps settings in an INI file through QSettings, but first reads the file itself to judge
 * whether it has the expected form. The verdict falls once, in the constructor, and rules all
 * later calls: on a damaged file reads give an invalid value and writes are dropped, so its
 * content survives.
 */
#include "windowstate.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>

namespace support {
namespace {

// What this program writes: UTF-8 text of [sections] and key=value lines. The
// INI reader takes almost anything, and would write back what it made of it.
bool looksWritten(const QString& path)
{
    const QFileInfo info(path);
    // Absence is no damage: the settings then start empty.
    if (!info.exists())
        return true;
    QFile file(path);
    if (!info.isFile() || info.size() > 1024 * 1024 || !file.open(QIODevice::ReadOnly))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(file.readAll());
    if (utf8.hasError())
        return false;
    // A row passes as a whole [section] or as a key with "=": "a=" is accepted, while "=5" and
    // "[a" are not.
    static const QRegularExpression line(QStringLiteral("^(\\[[^\\[\\]]+\\]|[^=\\[]+=.*)$"));
    for (const QString& row : text.split(u'\n')) {
        const QString trimmed = row.trimmed();
        if (trimmed.isEmpty())
            continue;
        for (QChar c : trimmed)
            if (c.category() == QChar::Other_Control && c != u'\t')
                return false;
        if (!line.match(trimmed).hasMatch())
            return false;
    }
    return true;
}

} // namespace

WindowState::WindowState(const QString& appDir)
{
    const QString path = QDir(appDir).filePath(QLatin1String(kFileName));
    damaged_ = !looksWritten(path);
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
    damaged_ = damaged_ || settings_->status() != QSettings::NoError;
}

WindowState::~WindowState()
{
    save();
}

QVariant WindowState::value(const QString& key) const
{
    return damaged_ ? QVariant() : settings_->value(key);
}

void WindowState::setValue(const QString& key, const QVariant& value)
{
    if (!damaged_)
        settings_->setValue(key, value);
}

bool WindowState::save()
{
    if (damaged_)
        return false;
    // sync() also takes in changes other processes made to the file.
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

} // namespace support
