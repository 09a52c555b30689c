// Qt's own dialogs read in Italian once the carried translations are installed.
#include "platform/translations/italiantranslations.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Collects the window title and the texts of labels, buttons, combo box entries and actions at any
// depth, because findChildren searches the whole tree below the dialog. The texts are copies,
// taken as they stand at the moment of the call.
QStringList textsOf(const QWidget& dialog)
{
    QStringList texts{dialog.windowTitle()};
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QComboBox* box : dialog.findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    for (const QAction* action : dialog.findChildren<QAction*>())
        texts << action->text();
    return texts;
}

TEST(ItalianTranslations, QtsOwnDialogsReadInItalian)
{
    // Comes before any dialog is built, since widgets fetch their texts from the installed
    // translators while they are constructed.
    QTranslator* translator = platform::installItalianTranslations();
    ASSERT_NE(translator, nullptr);

    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    QPrintDialog printing(&printer);
    QFileDialog files;
    // A native file dialog belongs to the system and has no Qt labels to read, so "Look in:" could
    // not be found in either language.
    files.setOption(QFileDialog::DontUseNativeDialog);
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    struct Case {
        const char* dialog;
        QStringList texts;
        QString italian;
        QString english;
    };
    const Case cases[] = {
        {"print preview", textsOf(preview), QStringLiteral("Anteprima di stampa"), QStringLiteral("Print Preview")},
#ifdef Q_OS_WIN
        // Windows draws its own print dialog, in the system's language: Qt gives only the title.
        {"print dialog", textsOf(printing), QStringLiteral("Stampa"), QStringLiteral("Print")},
#else
        {"print dialog", textsOf(printing), QStringLiteral("&Opzioni >>"), QStringLiteral("&Options >>")},
#endif
        {"file dialog", textsOf(files), QStringLiteral("Cerca in:"), QStringLiteral("Look in:")},
        {"standard buttons", textsOf(buttons), QStringLiteral("Annulla"), QStringLiteral("Cancel")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Here contains compares whole entries, not parts of them: "Print" is not found in "Print
        // Preview". On failure the collected texts are printed.
        EXPECT_TRUE(c.texts.contains(c.italian)) << qPrintable(c.texts.join(u'|'));
        EXPECT_FALSE(c.texts.contains(c.english));
    }

    // The test disposes of the translator, so it is taken out of the application first. Tests that
    // run later in this process then see Qt's texts untranslated again.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

} // namespace
