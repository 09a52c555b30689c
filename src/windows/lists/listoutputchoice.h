#pragma once
#include "output/lists/listfile.h"

#include <QPrinter>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace windows {

// The save-or-print part that both `SalvaElenco` windows share: the choice
// `Optiongroup1` ("Salva su file di testo" / "Invia alla stampante"), the
// file name box `Text1` with its labels, the printer button `cmdPrinter`
// and, when asked for, the page set-up button `cmdOrient`; and the steps of
// saving (name check, the overwrite-or-append question, the written file
// shown) and printing on the chosen printer.
class ListOutputChoice : public QWidget {
    Q_OBJECT
public:
    enum class Extras { None, PageSetup };
    ListOutputChoice(Extras extras, QWidget* parent = nullptr);

    bool saving() const;
    bool printing() const;
    bool chosen() const { return saving() || printing(); }
    QLineEdit* nameBox() const { return name_; }
    QPrinter& printer() { return printer_; }
    // The output choice is offered only while there is something to output.
    void setChoiceEnabled(bool enabled);

    // The file lines for the title line and whether they are appended.
    using Compose = std::function<QStringList(const QString& title, bool appending)>;
    // The question asked when the file exists, from the path it shows.
    using Question = std::function<QString(const QString& shownPath)>;
    // Saves into Liste under the typed name: a refused name is told and the
    // focus goes back to the name; an existing file is overwritten (Yes),
    // appended to (No) or left alone (Cancel). After writing, the saved file
    // is told and opened with the shell. The path when written, else nullopt.
    std::optional<QString> save(const QString& appDir, output::NameBlanks blanks, const Question& question,
                                const Compose& compose);
    // Prints the lines on the printer chosen with cmdPrinter (else the default
    // one). Where there is no printer, or it cannot print, the user is told and
    // offered the same pages as a PDF in Liste, named as the typed name (else
    // "elenco <date> <n>"). True when printed or saved as PDF.
    bool print(const QString& appDir, output::NameBlanks blanks, const QStringList& lines, const QFont& font);

signals:
    void outputChosen();

private:
    void showChoice();
    QString pdfPath(const QString& appDir, output::NameBlanks blanks) const;

    QWidget* group_;
    QRadioButton* toFile_;
    QRadioButton* toPrinter_;
    QLabel* nameLabel_;
    QLineEdit* name_;
    QLabel* extension_;
    QPushButton* chooser_;
    QPushButton* orientation_ = nullptr;
    QPrinter printer_;
};

} // namespace windows
