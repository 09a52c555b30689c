/*
 * Turns an error report into a mailto: address with recipient, subject and body filled in. The
 * one-argument errorReportMail passes the build's settings to the longer one, which takes the
 * plain text from errorReportBody, encodes it and joins the parts.
 */
#include "support/errors/errormail.h"

#ifndef VARDELIO_MAINTAINER_NAME
#define VARDELIO_MAINTAINER_NAME "Vardelio - segnalazioni"
#endif

namespace support {

namespace {

const QString lineBreak = QStringLiteral(" \n ");
const QString twoLineBreaks = QStringLiteral(" \n \n ");

QByteArray encoded(const QString& text) { return QUrl::toPercentEncoding(text); }

} // namespace

QString errorReportBody(const platform::ErrorReport& report, const QString& version)
{
    return QStringLiteral("Segnalazione di errore su Vardelio v.") + version.trimmed() + twoLineBreaks +
           QStringLiteral("Err. n°: ") + QString::number(report.number) + lineBreak +
           QStringLiteral("Mess. : ") + report.message + lineBreak +
           QStringLiteral("Progr.: ") + report.procedure + lineBreak +
           QStringLiteral("Linea : ") + QString::number(report.line) + twoLineBreaks +
           QStringLiteral("Specificare qui cosa si stava facendo quando è comparso l'errore; ") + twoLineBreaks +
           QStringLiteral("N.B. Allegare alla presente mail i file errori.txt, errmemo.txt, errstat.txt, "
                          "presenti nella cartella Vardelio") +
           lineBreak + twoLineBreaks;
}

QUrl errorReportMail(const platform::ErrorReport& report, const QString& version, const QString& address,
                     const QString& displayName)
{
    // With a name the recipient reads "Name <address>"; without one the bare address stands alone,
    // with no empty name or brackets.
    const QString recipient = displayName.isEmpty()
                                  ? address
                                  : displayName + QStringLiteral(" <") + address + QLatin1Char('>');
    // "@" stays literal, while a space or "<" in the recipient becomes %20 or %3C. The separators
    // are joined on after encoding, so an "&" in the message (%26) does not start a new field.
    const QByteArray text = "mailto:" + QUrl::toPercentEncoding(recipient, "@") + "?CC=&Subject=" +
                            encoded(QStringLiteral("Vardelio Errore")) + "&Body=" +
                            encoded(errorReportBody(report, version));
    // The text is already encoded; StrictMode makes a bad character give an invalid URL instead of
    // a silently repaired one.
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

QUrl errorReportMail(const platform::ErrorReport& report)
{
    return errorReportMail(report, QStringLiteral(VARDELIO_VERSION),
                           QStringLiteral(VARDELIO_MAINTAINER_EMAIL),
                           QStringLiteral(VARDELIO_MAINTAINER_NAME));
}

} // namespace support
