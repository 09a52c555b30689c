#pragma once
#include <QStringView>

namespace output {

// A name Windows keeps for a device (CON, PRN, AUX, NUL, CONIN$, CONOUT$,
// COM0-COM9 and LPT0-LPT9, also with the superscript digits ¹ ² ³), in any
// letter case, bare or with an extension: "nul.x" and "CON.tar.gz" name the
// device too. Such a file can be neither written nor opened there.
bool isWindowsDeviceName(QStringView fileName);

// Where a device name ends in fileName (before its extension and the blanks
// ahead of it); -1 when fileName is no device name.
qsizetype deviceNameEnd(QStringView fileName);

} // namespace output
