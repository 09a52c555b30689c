/*
 * Checks the mailto address built from an error report. One test puts awkward characters into the
 * message and looks at the encoded bytes, the decoded body and the number of query items; the
 * other pins the layout of recipient, subject and body. Both start from the same fixed report, in
 * which only the message varies.
 */
#include "support/errors/errormail.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace support;

namespace {

platform::ErrorReport reportWithMessage(const QString& message)
{
    platform::ErrorReport r;
    r.number = 1010;
    r.message = message;
    r.procedure = "MODIFTAXON.cmdOk";
    r.line = 7;
    return r;
}

QString bodyOf(const QUrl& url)
{
    // Full decoding turns escapes such as %26 and %0A back into characters, so the result can be
    // compared with plain text.
    return QUrlQuery(url).queryItemValue("Body", QUrl::FullyDecoded);
}

} // namespace

TEST(ErrorMail, EveryCharacterThatCouldBreakTheAddressIsEncoded)
{
    const struct {
        QString message;
        QByteArray encoded; // how the message must appear in the address
    } cases[] = {
        {"a&b", "a%26b"},
        {"x=1", "x%3D1"},
        {"perché?", "perch%C3%A9%3F"},
        {"#3", "%233"},
        {"100%", "100%25"},
        {"città più", "citt%C3%A0%20pi%C3%B9"},
        {"riga1\nriga2", "riga1%0Ariga2"},
        {"riga1\r\nriga2", "riga1%0D%0Ariga2"},
        {"a+b", "a%2Bb"},
    };
    for (const auto& c : cases) {
        const QUrl url = errorReportMail(reportWithMessage(c.message), "1.6.10", "segnalazioni@vardelio.it", "Vardelio");
        ASSERT_TRUE(url.isValid()) << c.message.toStdString();
        const QByteArray text = url.toEncoded();
        // The fixed text on both sides is part of the match, so a message cut short or encoded
        // twice fails.
        EXPECT_TRUE(text.contains("Mess.%20%3A%20" + c.encoded + "%20%0A%20")) << text.constData();
        // The message comes back whole: nothing in it was taken as a delimiter.
        EXPECT_EQ(bodyOf(url), errorReportBody(reportWithMessage(c.message), "1.6.10")) << c.message.toStdString();
        // The three are CC, Subject and Body; a raw "&" in the message would make a fourth.
        EXPECT_EQ(QUrlQuery(url).queryItems().size(), 3);
    }
}

TEST(ErrorMail, AddressSubjectAndBodyAreAssembledInOrder)
{
    // The blanks around the version must not reach the body, which reads "v.1.6.10" and then a
    // single blank.
    const QUrl url = errorReportMail(reportWithMessage("Campo troppo lungo"), " 1.6.10 ", "segnalazioni@vardelio.it",
                                     "Vardelio segnalazioni");
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "Vardelio segnalazioni <segnalazioni@vardelio.it>");
    EXPECT_TRUE(url.toEncoded().startsWith(
        "mailto:Vardelio%20segnalazioni%20%3Csegnalazioni@vardelio.it%3E?CC=&Subject=Vardelio%20Errore&Body="));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("CC"), "");
    EXPECT_EQ(query.queryItemValue("Subject"), "Vardelio Errore");
    EXPECT_EQ(bodyOf(url), "Segnalazione di errore su Vardelio v.1.6.10 \n \n "
                           "Err. n°: 1010 \n "
                           "Mess. : Campo troppo lungo \n "
                           "Progr.: MODIFTAXON.cmdOk \n "
                           "Linea : 7 \n \n "
                           "Specificare qui cosa si stava facendo quando è comparso l'errore;  \n \n "
                           "N.B. Allegare alla presente mail i file errori.txt, errmemo.txt, errstat.txt, "
                           "presenti nella cartella Vardelio \n  \n \n ");
}
