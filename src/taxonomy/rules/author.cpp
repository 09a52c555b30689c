#include "taxonomy/rules/author.h"

#include "taxonomy/rules/names.h"

#include <QRegularExpression>

namespace taxonomy::rules {

QString formatAutore(QStringView typed)
{
    QString text = typed.toString();
    while (text.endsWith(u' '))
        text.chop(1);

    text.replace(u'&', QStringLiteral("& "));
    text.replace(u',', QStringLiteral(", "));

    const qsizetype open = text.indexOf(u'(');
    if (open >= 0) {
        const qsizetype close = text.indexOf(u')', open + 1);
        text = close < 0 ? QStringLiteral("()")
                         : u'(' + properCase(QStringView(text).sliced(open + 1, close - open - 1)) + u')';
    } else {
        text = properCase(text);
    }

    // The joining words stay lower case although proper-casing raised them.
    text.replace(QStringLiteral(" E "), QStringLiteral(" e "), Qt::CaseInsensitive);
    text.replace(QStringLiteral(" Et "), QStringLiteral(" et "), Qt::CaseInsensitive);

    static const QRegularExpression blankRun(QStringLiteral(" {2,}"));
    text.replace(blankRun, QStringLiteral(" "));
    return trimBlanks(text);
}

} // namespace taxonomy::rules
