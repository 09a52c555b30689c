#pragma once
#include <QString>
#include <QStringView>

namespace platform {

// Longest file name, in characters, that Windows takes in a folder.
inline constexpr qsizetype kLongestFileName = 255;

// Whether the file system of this computer takes a file of this name, as far
// as its length goes: Windows counts the characters, the file systems of Linux
// count the bytes of the name as the system encodes it.
bool fileNameLengthFits(const QString& fileName);

// A name Windows keeps for a device (CON, PRN, AUX, NUL, CONIN$, CONOUT$,
// COM0-COM9 and LPT0-LPT9, also with the superscript digits ¹ ² ³), in any
// letter case, bare or with an extension and with blanks before it: "nul.x",
// "CON .txt" and "Com1.tar.gz" name the device too. There such a file can be
// neither written nor opened: whatever is written goes to the device. The
// rule holds on every system, as a collector's folder moves between them.
bool isWindowsDeviceName(QStringView fileName);

// Where the device name ends in fileName (before its extension and the blanks
// ahead of it); -1 when fileName names no device.
qsizetype deviceNameEnd(QStringView fileName);

// Why Windows would not keep a file of this name (a name, without its
// folder), in Italian, as the end of a sentence ("è un nome che Windows riserva
// a un dispositivo"); empty when it would. Besides the device names, Windows
// refuses the characters < > : " / \ | ? * and the control characters, and
// drops a final dot or blank, so that the file would not have the name given.
QString windowsNameRefusal(QStringView fileName);

// The name of a file as a C library's fopen takes it: on Windows fopen reads
// names in the system's code page, so a name holding characters that code page
// lacks is given in its short form, which has none; empty when the disk keeps
// no short form either.
QByteArray pathForCLibrary(const QString& path);

} // namespace platform
