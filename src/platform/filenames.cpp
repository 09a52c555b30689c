/*
 * Checks file names against the limits of Windows and of the local file system, and turns paths
 * into bytes for C functions. The device test, deviceNameEnd, serves both isWindowsDeviceName and
 * windowsNameRefusal, and those rules run on every platform. Only the length check and
 * pathForCLibrary differ by system. The functions keep no changing state and can be called in any
 * order.
 */
#include "filenames.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#if defined(Q_OS_WIN)
#include <string>
#include <windows.h>
#endif

namespace platform {

bool fileNameLengthFits(const QString& fileName)
{
#if defined(Q_OS_WIN)
    return fileName.size() <= kLongestFileName;
#else
    // Both limits must hold: 200 letters "è" pass the first, but take 400 bytes in UTF-8 and fail
    // the second.
    return fileName.size() <= kLongestFileName && QFile::encodeName(fileName).size() <= 255;
#endif
}

qsizetype deviceNameEnd(QStringView fileName)
{
    // The first dot counts, not the last: "Com1.tar.gz" gives 4, and "CON .txt" gives 4, then 3
    // once the blank is dropped.
    const qsizetype dot = fileName.indexOf(u'.');
    qsizetype end = dot < 0 ? fileName.size() : dot;
    while (end > 0 && fileName[end - 1] == u' ')
        --end;
    const QString base = fileName.left(end).toString().toUpper();
    static const QStringList bare = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                     QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (bare.contains(base))
        return end;
    const bool numbered = base.size() == 4 && (base.startsWith(u"COM") || base.startsWith(u"LPT"))
                          && ((base[3] >= u'0' && base[3] <= u'9') || base[3] == u'¹' || base[3] == u'²'
                              || base[3] == u'³');
    return numbered ? end : -1;
}

QByteArray pathForCLibrary(const QString& path)
{
#if defined(Q_OS_WIN)
    const QString native = QDir::toNativeSeparators(path);
    const QByteArray local = native.toLocal8Bit();
    // Characters the code page lacks do not survive the round trip, so equality proves that no
    // letter was replaced.
    if (QString::fromLocal8Bit(local) == native)
        return local;
    const std::wstring wide = native.toStdWString();
    const DWORD length = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (length > 0) {
        std::wstring shortName(length, L'\0');
        const DWORD written = GetShortPathNameW(wide.c_str(), shortName.data(), length);
        // The first call counts the closing null, a successful second one does not; a result of
        // length or more means the buffer was too small.
        if (written > 0 && written < length) {
            shortName.resize(written);
            const QByteArray shortLocal = QString::fromStdWString(shortName).toLocal8Bit();
            if (QString::fromLocal8Bit(shortLocal) == QString::fromStdWString(shortName))
                return shortLocal;
        }
    }
    return {};
#else
    return QFile::encodeName(path);
#endif
}

bool isWindowsDeviceName(QStringView fileName) { return deviceNameEnd(fileName) >= 0; }

QString windowsNameRefusal(QStringView fileName)
{
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    for (const QChar c : fileName) {
        if (c.unicode() < 0x20)
            return QStringLiteral("contiene un carattere di controllo (codice %1), che Windows non accetta nei "
                                  "nomi dei file")
                .arg(c.unicode());
        if (forbidden.contains(c))
            return QStringLiteral("contiene il carattere \"%1\", che Windows non accetta nei nomi dei file").arg(c);
    }
    // Tested before the final dot, so "CON." is reported as a device.
    if (isWindowsDeviceName(fileName))
        return QStringLiteral("è un nome che Windows riserva a un dispositivo (CON, PRN, AUX, NUL, COM1-COM9, "
                              "LPT1-LPT9), anche con un'estensione");
    if (!fileName.isEmpty() && (fileName.back() == u'.' || fileName.back() == u' '))
        return QStringLiteral("finisce con un punto o uno spazio, che Windows toglie dai nomi dei file");
    return {};
}

} // namespace platform
