/*
 * Supplies the trimming, casing and comparing of names that the other name rules build on. The
 * comparisons trim their arguments first and, apart from the query match handed to
 * data::queryMatch, respect case.
 */
#include "taxonomy/rules/names.h"

#include "data/rules.h"

namespace taxonomy::rules {

QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text[begin] == u' ')
        ++begin;
    return trimRightBlanks(text.sliced(begin));
}

QString trimRightBlanks(QStringView text) { return data::trimRight(text); }

// Only a blank starts a new word: "DE rossi" gives "De Rossi", but "neri-GALLO" gives
// "Neri-gallo", and a leading bracket uses up the capital.
QString properCase(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        if (c == u' ') {
            out += c;
            wordStart = true;
            continue;
        }
        out += wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return out;
}

QString speciesNameAsTyped(QStringView typed, Trim trim)
{
    const QString lower = typed.toString().toLower();
    return trim == Trim::Yes ? trimBlanks(lower) : lower;
}

QString genusNameAsTyped(QStringView typed, Trim trim)
{
    const QString name = trim == Trim::Yes ? trimBlanks(typed) : typed.toString();
    return properCase(name);
}

// An empty text passes, so a caller that needs a name must test for that itself.
bool isLettersOnly(QStringView text)
{
    for (const QChar c : text) {
        if (!c.isLetter())
            return false;
    }
    return true;
}

bool namesEqual(QStringView a, QStringView b) { return trimRightBlanks(a) == trimRightBlanks(b); }

// An empty given name matches every stored one.
bool nameBeginsWith(QStringView stored, QStringView given)
{
    return trimRightBlanks(stored).startsWith(trimRightBlanks(given));
}

bool namesQueryMatch(QStringView a, QStringView b)
{
    return data::queryMatch(trimRightBlanks(a), trimRightBlanks(b));
}

bool isNominotypical(QStringView species, QStringView subspecies)
{
    const QString subsp = trimBlanks(subspecies);
    // Without the empty test, a row with both names blank would count as nominotypical.
    return !subsp.isEmpty() && subsp == trimBlanks(species);
}

} // namespace taxonomy::rules
