#include "labelwindow.h"

#include "windows/checklist/plaintextmenu.h"
#include "model/session.h"
#include "output/labels/labelsheet.h"
#include "output/labels/labeltext.h"
#include "platform/services/services.h"
#include "windows/support/commandbutton.h"
#include "data/folders.h"
#include "output/printing/pdffile.h"
#include "windows/lists/pdfinstead.h"

#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace windows {

namespace labels = output::labels;

namespace {

// Its own page: the main window has 29.
constexpr int kHelpTopic = 34;

// Four text lines drawn flush left or centred, the picture of an alignment.
QIcon alignmentIcon(labels::Alignment alignment)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    const int lengths[] = {12, 8, 12, 6};
    for (int line = 0; line < 4; ++line) {
        const int length = lengths[line];
        const int left = alignment == labels::Alignment::Center ? 2 + (12 - length) / 2 : 2;
        painter.drawLine(left, 3 + 3 * line, left + length, 3 + 3 * line);
    }
    return QIcon(picture);
}

QSpinBox* spinner(const char* name, int lowest, int highest, int start, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(lowest, highest);
    box->setValue(start);
    return box;
}

} // namespace

LabelWindow::LabelWindow(model::ChecklistSession& session, int lotRow, bool fromMenu, platform::Services& services,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session), lotRow_(-1), fromMenu_(fromMenu), services_(services)
{
    const dbf::Table& lots = session_.tables().collez();
    if (!fromMenu_ && lotRow >= 0 && lotRow < lots.rowCount() && !lots.isDeleted(lotRow))
        lotRow_ = lotRow;
    setObjectName(QStringLiteral("CreaEtichetta"));
    setWindowTitle(QStringLiteral("Stampa etichette"));
    setModal(true);
    setProperty("helpTopic", kHelpTopic);

    taxon_ = new QLineEdit(this);
    taxon_->setObjectName(QStringLiteral("txtTaxon"));
    taxon_->setEnabled(false);
    if (lotRow_ >= 0) {
        const dbf::Table& collez = session_.tables().collez();
        taxon_->setText(collez.row(lotRow_).trimmed(collez.requireField(u"taxon")));
    }

    label_ = new QPlainTextEdit(this);
    label_->setObjectName(QStringLiteral("Edit1"));
    label_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    label_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    label_->setLineWrapMode(QPlainTextEdit::NoWrap);
    label_->setTabChangesFocus(true);
    label_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = plainTextMenu(label_, services_, label_);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(label_->mapToGlobal(at));
    });
    connect(label_, &QPlainTextEdit::textChanged, this, &LabelWindow::keepWithinLength);

    auto* reset = commandButton("Command3", QStringLiteral("Reset"), QStringLiteral("Ripristina l'etichetta originaria"), this);
    auto* left = commandButton("Command2", QString(), QStringLiteral("Allineamento a sinistra"), this);
    auto* centre = commandButton("Command4", QString(), QStringLiteral("Allineamento al centro"), this);
    left->setIcon(alignmentIcon(labels::Alignment::Left));
    centre->setIcon(alignmentIcon(labels::Alignment::Center));
    for (QPushButton* choice : {left, centre})
        choice->setCheckable(true);
    left->setChecked(true);
    auto* alignments = new QButtonGroup(this);
    alignments->addButton(left);
    alignments->addButton(centre);
    taxonButton_ = commandButton("cmdTaxon", QStringLiteral("Etichetta taxon"), QString(), this);
    taxonButton_->setEnabled(!fromMenu_);
    auto* choosePrinter = commandButton("cmdPrinter", QStringLiteral("Seleziona stampante"), QStringLiteral("Scegli stampante"), this);
    auto* print = commandButton("Command1", QStringLiteral("  Stampa"), QString(), this);
    auto* close = commandButton("cmdChiudi", QStringLiteral("  Chiudi"), QString(), this);

    typeSize_ = spinner("nCorpo", 4, 6, 5, this);
    perRow_ = spinner("nPerRiga", 1, 8, labels::labelsPerRow(5), this);
    perRow_->setEnabled(false);
    rows_ = spinner("nRighe", 1, 16, 1, this);
    count_ = new QLineEdit(this);
    count_->setObjectName(QStringLiteral("Text1"));
    count_->setEnabled(false);

    connect(reset, &QPushButton::clicked, this, &LabelWindow::compose);
    connect(left, &QPushButton::clicked, this, [this] { alignment_ = labels::Alignment::Left; });
    connect(centre, &QPushButton::clicked, this, [this] { alignment_ = labels::Alignment::Center; });
    connect(taxonButton_, &QPushButton::clicked, this, &LabelWindow::composeTaxon);
    connect(choosePrinter, &QPushButton::clicked, this, &LabelWindow::choosePrinter);
    connect(print, &QPushButton::clicked, this, &LabelWindow::print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(typeSize_, &QSpinBox::valueChanged, this, &LabelWindow::typeSizeChanged);
    connect(perRow_, &QSpinBox::valueChanged, this, &LabelWindow::updateCount);
    connect(rows_, &QSpinBox::valueChanged, this, &LabelWindow::updateCount);

    auto* settings = new QGridLayout;
    const auto addSetting = [&](const QString& caption, QWidget* box) {
        const int row = settings->rowCount();
        auto* name = new QLabel(caption, this);
        name->setBuddy(box);
        settings->addWidget(name, row, 0);
        settings->addWidget(box, row, 1);
    };
    addSetting(QStringLiteral("Corpo carattere"), typeSize_);
    addSetting(QStringLiteral("N° etichette per riga"), perRow_);
    addSetting(QStringLiteral("N° righe"), rows_);
    addSetting(QStringLiteral("N° etichette"), count_);

    auto* textTools = new QHBoxLayout;
    textTools->addWidget(reset);
    textTools->addWidget(left);
    textTools->addWidget(centre);
    textTools->addStretch();
    textTools->addWidget(taxonButton_);

    auto* commands = new QHBoxLayout;
    commands->addWidget(choosePrinter);
    commands->addStretch();
    commands->addWidget(print);
    commands->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(taxon_);
    layout->addWidget(label_);
    layout->addLayout(textTools);
    layout->addLayout(settings);
    layout->addLayout(commands);

    typeSizeChanged(typeSize_->value());
    compose();
    label_->setFocus();
}

void LabelWindow::openModal(model::ChecklistSession& session, int lotRow, bool fromMenu, platform::Services& services,
                       QWidget* parent)
{
    LabelWindow window(session, lotRow, fromMenu, services, parent);
    window.exec();
}

QString LabelWindow::labelText() const
{
    QString text = label_->toPlainText();
    text.replace(u'\n', u'\r');
    return text;
}

QString LabelWindow::layoutName() const { return labels::layoutName(alignment_, typeSize_->value()); }

int LabelWindow::labelCount() const { return perRow_->value() * rows_->value(); }

void LabelWindow::compose()
{
    if (lotRow_ < 0) {
        setLabelText(QString());
        return;
    }
    setLabelText(labels::localityLabel(labels::lotPlaceOf(session_.tables().collez().row(lotRow_))));
}

void LabelWindow::composeTaxon()
{
    if (lotRow_ < 0)
        return;
    setLabelText(labels::taxonLabel(taxon_->text(), session_.tables().wcarabidae()));
    if (!determiner_) {
        // F2 types the determination line until the window closes.
        determiner_ = new QShortcut(QKeySequence(Qt::Key_F2), label_, nullptr, nullptr, Qt::WidgetShortcut);
        connect(determiner_, &QShortcut::activated, this, [this] {
            label_->insertPlainText(labels::determinerText(session_.tables().user()));
        });
    }
}

void LabelWindow::setLabelText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    label_->setPlainText(shown);
}

void LabelWindow::keepWithinLength()
{
    const QString text = label_->toPlainText();
    if (text.size() <= labels::kMaxLabelLength)
        return;
    // As a box with a length limit: what goes past it is not taken.
    const QSignalBlocker blocker(label_);
    QTextCursor cursor = label_->textCursor();
    const int at = std::min(cursor.position(), labels::kMaxLabelLength);
    label_->setPlainText(text.left(labels::kMaxLabelLength));
    cursor = label_->textCursor();
    cursor.setPosition(at);
    label_->setTextCursor(cursor);
}

void LabelWindow::typeSizeChanged(int size)
{
    QFont font = label_->font();
    font.setPointSize(size + 5);
    label_->setFont(font);
    perRow_->setValue(labels::labelsPerRow(size));
    updateCount();
}

void LabelWindow::updateCount() { count_->setText(QString::number(labelCount())); }

void LabelWindow::choosePrinter()
{
    if (labels::isBlankLabel(labelText()))
        return;
    services_.choosePrinter(printer_, this);
}

void LabelWindow::print()
{
    if (labels::isBlankLabel(labelText()))
        return;
    const labels::LayoutChoice choice = labels::loadLayout(session_.tables().appDir(), layoutName());
    if (!choice.problem.isEmpty())
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, QStringLiteral("Attenzione"),
                          choice.problem, this);
    const labels::LabelSheet sheet(choice.layout, labels::printedLines(labelText()), labelCount());
    const auto offerPdf = [&](const QString& why) {
        data::folders::ensure(session_.tables().appDir(), data::folders::kLists);
        const QString folder = QDir(session_.tables().appDir()).filePath(QLatin1String(data::folders::kLists));
        const QString stem = QStringLiteral("etichette ") + services_.today().toString(QStringLiteral("yyyy-MM-dd"));
        offerPdfInstead(why, output::unusedPdfPath(folder, stem, true),
                        [&sheet](const QString& path) { return sheet.writePdf(path); }, this);
    };
    if (!services_.printerAvailable(printer_)) {
        offerPdf(output::noPrinterText());
        return;
    }
    sheet.preparePrinter(printer_);
    bool refused = false;
    services_.printPreview(printer_, [&sheet, &refused](QPrinter& printer) { refused = !sheet.print(printer); }, this);
    if (refused)
        offerPdf(output::cannotStartText(printer_));
}

} // namespace windows
