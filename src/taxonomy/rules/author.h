#pragma once
#include <QString>
#include <QStringView>

namespace taxonomy::rules {

// Author normalisation, applied by the author box of every editing window when
// its value is confirmed: "neri & GALLO,1758" -> "Neri & Gallo, 1758",
// "(NERI e gallo,1758)" -> "(Neri e Gallo, 1758)", "gallo (1758)" -> "(1758)".
// Text outside the first pair of brackets is dropped; an unclosed "(" gives "()".
QString formatAutore(QStringView typed);

} // namespace taxonomy::rules
