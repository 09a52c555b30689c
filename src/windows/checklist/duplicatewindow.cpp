/*
 * Explains the removal of duplicate species rows from the world table, asks whether to run it, and
 * runs it inside the same dialog. The constructor lays out two faces that share one window: the
 * explanation with its picture and buttons, and a progress list that stays hidden until start()
 * swaps them. start() hands the table to data::dedup::eliminate() and receives its progress
 * through two callbacks. The outcome reaches the caller as the dialog result and as replaced_,
 * while leaving_ is the flag that lets a close event through.
 */
#include "duplicatewindow.h"

#include "data/dedup/duplicateelimination.h"
#include "platform/dbf/errors.h"
#include "platform/services/services.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace windows {

namespace {

// Two rows of the world grid: a species-only row above its nominotypical subspecies.
QPixmap examplePicture()
{
    // Three bands of 22 pixels make up the height of 66: the header and two rows. Row text has its
    // baseline at 38 + 22 * r, so 38 falls in the band from 22 to 43 and 60 in the band from 44 to
    // 65.
    QPixmap picture(460, 66);
    // A new pixmap has undefined content, so it is filled before anything is drawn.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QStringList header{QStringLiteral("Genere"), QStringLiteral("Specie")};
    const QList<QStringList> rows{{QStringLiteral("Carabus (Tachypus)"), QStringLiteral("auratus Linnaeus, 1761")},
                                  {QStringLiteral("Carabus (Tachypus)"), QStringLiteral("auratus auratus Linnaeus, 1761")}};
    const int columns[] = {4, 180};
    painter.fillRect(0, 0, 460, 22, QColor(225, 225, 225));
    painter.fillRect(0, 22, 460, 22, QColor(255, 220, 220)); // the row that goes
    for (int c = 0; c < 2; ++c) {
        painter.drawText(columns[c], 16, header[c]);
        for (int r = 0; r < rows.size(); ++r)
            painter.drawText(columns[c], 38 + 22 * r, rows[r][c]);
    }
    // The pen turns grey after the texts are drawn, which keeps them in the painter's default
    // colour. The last line sits at 65 because the pixel rows run from 0 to 65.
    painter.setPen(QColor(160, 160, 160));
    for (int y : {0, 22, 44, 65})
        painter.drawLine(0, y, 459, y);
    painter.drawLine(176, 0, 176, 65);
    return picture;
}

} // namespace

QString DuplicateEliminationWindow::explanation()
{
    // The text refers to the figure drawn by examplePicture() and describes what
    // data::dedup::eliminate() does, so a change to either has to be matched here. Adjacent
    // literals join into one string: each piece needs its own trailing space, and a line breaks
    // only at \n.
    return QStringLiteral("I record duplicati nella checklist mondiale sono relativi solo a specie con sottospecie. \n"
                          "In molti taxa, oltre alla sottospecie nominale, nella checklist mondiale c'è un record con il "
                          "solo nome della specie, come riportato nell'esempio in figura. \n"
                          "Questi record (oltre 2.200) vengono eliminati. Se sono stati inseriti dati nella riga "
                          "duplicata (possesso in collezione, numero di scatola, ecc.), questi dati vengono trasferiti "
                          "alla sottospecie nominale, se questa non ne ha di propri; se li ha, restano i suoi.\n"
                          "Se sono stati inseriti dati sia nelle righe con il solo nome della specie sia nelle "
                          "sottospecie nominali, si consiglia di non avviare la procedura e controllare la checklist "
                          "mondiale, per riunire eventualmente i dati sulla sottospecie nominale.\n"
                          "L'eliminazione di duplicati con questa procedura non modifica in alcun modo i dati inseriti "
                          "nelle altre righe, e non riguarda la checklist italiana.\n\n"
                          "La procedura si svolge in due passaggi e richiede pochi secondi. Se viene interrotta, per "
                          "esempio da uno spegnimento del computer, la checklist mondiale resta com'era e la procedura "
                          "sarà riproposta.\n\n"
                          "Durante l'esecuzione NON SPEGNERE IL COMPUTER.\n");
}

// The table and the services are kept by reference and must outlive the window. Nothing in the
// table changes until start() runs.
DuplicateEliminationWindow::DuplicateEliminationWindow(dbf::Table& world, const QString& tempFolder,
                                                       platform::Services& services, QWidget* parent)
    : QDialog(parent), world_(world), tempFolder_(tempFolder), services_(services)
{
    setObjectName(QStringLiteral("formEliminaDupl"));
    setWindowTitle(caption());
    setModal(true);
    // No close box, no maximise or minimise box: the buttons are the only ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    explanation_ = new QPlainTextEdit(explanation(), this);
    explanation_->setObjectName(QStringLiteral("Edit1"));
    explanation_->setReadOnly(true);
    explanation_->setMinimumSize(560, 260);
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setPixmap(examplePicture());
    picture_->setAlignment(Qt::AlignCenter);
    start_ = new QPushButton(QStringLiteral("Avvia la procedura"), this);
    start_->setObjectName(QStringLiteral("Command1"));
    leave_ = new QPushButton(QStringLiteral("Non avviare"), this);
    leave_->setObjectName(QStringLiteral("Command2"));
    // Enter then chooses leaving, unless the focus is on the start button.
    leave_->setDefault(true);
    progress_ = new QPlainTextEdit(this);
    progress_->setObjectName(QStringLiteral("lstAvanzamento"));
    progress_->setReadOnly(true);
    progress_->setMinimumSize(560, 320);
    // A hidden widget takes no room in the layout, so the list can stand beside the explanation
    // there and take over its space later.
    progress_->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(start_);
    buttons->addWidget(leave_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation_, 1);
    layout->addWidget(picture_);
    layout->addWidget(progress_, 1);
    layout->addLayout(buttons);

    connect(start_, &QPushButton::clicked, this, &DuplicateEliminationWindow::start);
    connect(leave_, &QPushButton::clicked, this, [this] {
        // Set before reject(), because closeEvent() turns a close away while this is false.
        leaving_ = true;
        reject();
    });
}

void DuplicateEliminationWindow::start()
{
    // With both buttons hidden, a second run cannot be started from the window while the first is
    // going on.
    explanation_->hide();
    picture_->hide();
    start_->hide();
    leave_->hide();
    progress_->show();

    data::dedup::Progress progress;
    int shown = 0;
    progress.line = [this, &shown](const QString& line) {
        progress_->appendPlainText(line);
        // Now and then the list is painted; nothing the user does is taken meanwhile.
        if (++shown % 200 == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    progress.clear = [this] { progress_->clear(); };

    // Set before the run so that accept() and reject() below both find the window free to close.
    leaving_ = true;
    try {
        // Runs on the window's own thread and returns when the work is over, so the list is
        // repainted during it through the processEvents() call above.
        const data::dedup::Result result = data::dedup::eliminate(world_, tempFolder_, progress);
        // Reached only when eliminate() returned without throwing; after a TableError
        // tableReplaced() stays false.
        replaced_ = true;
        services_.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QString(),
                          QStringLiteral("Eliminati %1 taxa.\nChiudere Vardelio e quindi riavviarlo.").arg(result.total()),
                          this);
        accept();
    } catch (const dbf::TableError& error) {
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, QStringLiteral("Attenzione"),
                          QStringLiteral("L'eliminazione dei duplicati non è riuscita.\n%1\n\n"
                                         "Chiudere Vardelio e quindi riavviarlo; se la checklist mondiale non "
                                         "risulta modificata, la procedura sarà riproposta.")
                              .arg(error.message()),
                          this);
        // Gives the same dialog result as leaving without a run; the message box is what tells the
        // user of the failure.
        reject();
    }
}

void DuplicateEliminationWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc would leave the window without its buttons.
    if (event->key() == Qt::Key_Escape) {
        // QDialog answers Esc by calling reject() itself, so the key is stopped before the base
        // class sees it. Accepting the event also keeps it from passing on to the parent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DuplicateEliminationWindow::closeEvent(QCloseEvent* event)
{
    // A close can still be asked for without a close box, for example by a system shortcut.
    // Ignoring the event keeps the window open until a button or the end of the run has set
    // leaving_.
    if (!leaving_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace windows
