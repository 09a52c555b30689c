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

    // The joining words stay lower case although proper-casing raised them;
    // the blanks around a word are not consumed, so two adjacent ones both fall.
    static const QRegularExpression joiningE(QStringLiteral("(?<= )E(?= )"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression joiningEt(QStringLiteral("(?<= )Et(?= )"), QRegularExpression::CaseInsensitiveOption);
    text.replace(joiningE, QStringLiteral("e"));
    text.replace(joiningEt, QStringLiteral("et"));

    static const QRegularExpression blankRun(QStringLiteral(" {2,}"));
    text.replace(blankRun, QStringLiteral(" "));
    return trimBlanks(text);
}

} // namespace taxonomy::rules
