#pragma once
#include <QPixmap>

// The small pictures of the main window, drawn rather than shipped so that
// they stay sharp at any header height.
namespace windows::pictures {

QPixmap sortArrow();   // the sort picture of the ordering's header
QPixmap maleSymbol();  // header of the male count
QPixmap femaleSymbol(); // header of the female count
QPixmap leaf();        // attachment column: a document is linked
QPixmap closeCross();  // the reset buttons of the filter panels
QPixmap magnifier();   // cmdLente
QPixmap insect();      // window icon
QPixmap keyboard();    // cmdOsk

} // namespace windows::pictures
