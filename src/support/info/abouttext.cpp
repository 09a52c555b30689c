/*
 * Builds the Italian texts that present the program and its user, with fixed substitutes when the
 * name or the town is absent.
 */
#include "abouttext.h"

namespace support {

QString aboutText(const QString& version)
{
    return QStringLiteral("Programma per la gestione della \n"
                          "collezione di Strimola basato sulla \n"
                          "checklist della fauna italiana di\n"
                          "dicembre 2024.\n"
                          "\n"
                          "v.") +
           version;
}

QString properName(const QString& text)
{
    QString result = text.trimmed().toLower();
    bool wordStart = true;
    // Only white space starts a new word: "anna d'este" gives "Anna D'este", and in "(ab" the
    // bracket already uses up the start, so nothing is raised.
    for (QChar& c : result) {
        if (wordStart && c.isLetter())
            c = c.toUpper();
        wordStart = c.isSpace();
    }
    return result;
}

QString shownUserName(const std::optional<QString>& name)
{
    return name ? properName(*name) : QStringLiteral("utente ??");
}

QString shownUserTown(const std::optional<QString>& town)
{
    return town ? properName(*town) : QStringLiteral("città ??");
}

} // namespace support
