/*
 * Holds the form on which a lot is shown, typed and written to the table collez. The boxes are
 * either locked, showing a lot, or open for entry; entering_ tells which, and putAside_ keeps a
 * half-typed entry while another view is up. Region, province and municipality fill one another
 * through their chosen and left handlers, which share lastProvince_. Values are checked as boxes
 * are left and again by insert(), which then builds the row, applies it as one change, flushes the
 * table, locks the boxes and emits lotInserted.
 */
#include "lotentrypage.h"

#include "coordinateconverter.h"
#include "functionkeys.h"

#include "windows/taxonomy/entryboxes.h"
#include "windows/checklist/textmenu.h"
#include "collection/coordinates.h"
#include "collection/places.h"
#include "collection/regionmark.h"
#include "data/rules.h"
#include "model/editpath.h"
#include "model/editresult.h"
#include "model/entrycheck.h"
#include "model/session.h"
#include "platform/services/services.h"
#include "windows/support/help/contexthelp.h"
#include "support/tablet/tabletmode.h"
#include "windows/support/tablet/onscreenkeyboard.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace windows {

namespace {

// Scrolls the boxes up and down only: as wide as they are, with room for the
// scroll bar they need when the window is low.
class BoxesScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // The width is that of the boxes plus the frame on both sides and a vertical scroll bar, since
    // sideways scrolling is switched off and anything wider would be cut. The height stays the
    // scroll area's own, so the window can still be made low.
    QSize minimumSizeHint() const override
    {
        const QSize boxes = widget() ? widget()->minimumSizeHint() : QSize();
        return {boxes.width() + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this),
                QScrollArea::minimumSizeHint().height()};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The boxes need more room once they show their values: the panel must hear it.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

// Yellow marks a frame open for entry that holds typed values, grey the neutral state.
const QColor kYellow(255, 255, 230);
const QColor kGrey(240, 240, 240);

QString s(const char* text) { return QString::fromUtf8(text); }

void setTopic(QWidget* widget, int topic) { widget->setProperty(ContextHelp::kTopicProperty, topic); }

QLabel* caption(QWidget* parent, const char* text, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(s(text), parent);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

// A combo box whose list is refilled keeps the text it shows.
// The list opens as wide as its longest entry, wider than the narrow box if need be.
void openAsWideAsEntries(QComboBox* box)
{
    QAbstractItemView* list = box->view();
    list->setTextElideMode(Qt::ElideNone);
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(box->itemText(i)));
    const QStyle* style = list->style();
    // Adds up the longest text, the focus margin on both sides, 8 pixels of slack, the list's
    // frame on both sides and a scroll bar. With a text of 120, a margin of 3, a frame of 1 and a
    // bar of 16, the list gets 120 + 6 + 8 + 2 + 16 = 152 pixels.
    list->setMinimumWidth(widest + 2 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 8
                          + 2 * list->frameWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
}

void refill(QComboBox* box, const QStringList& entries)
{
    // Saved first, because clear() also empties the edit line.
    const QString shown = box->currentText();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(entries);
    // Adding entries to an empty combo box makes the first one current. Without this reset the box
    // would have an entry selected that nobody chose.
    box->setCurrentIndex(-1);
    box->setEditText(shown);
    openAsWideAsEntries(box);
}

void setShown(QComboBox* box, const QString& text)
{
    // Text set from code must not look like a user's choice. Setting it also resets the line
    // edit's modified flag, which provinceLeft() uses to tell typing from choosing.
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

} // namespace

LotEntryPage::LotEntryPage(model::ChecklistSession& session, platform::Services& services,
                                     std::function<QString()> order, QWidget* parent)
    : QWidget(parent), session_(session), services_(services), order_(std::move(order))
{
    setObjectName(QStringLiteral("Page3"));
    setTopic(this, 15);
    // The boxes must exist before the lists are filled and the boxes locked. Provinces and
    // municipalities stay empty here, as they depend on a choice.
    buildControls();
    fillStates();
    fillRegions();
    lockBoxes();
    setMapButtons(true, false);
    maps_->hide(); // until a lot is shown
    copyCoordinates_->hide();
}

LotEntryPage::~LotEntryPage()
{
    // The boxes outlive this part of the page by a moment: the focus leaving
    // them then must not reach the handlers.
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        child->blockSignals(true);
    }
}

QLineEdit* LotEntryPage::addTextBox(const char* name, const char* field, int maxLength)
{
    auto* box = new QLineEdit(frame_);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    // Registering the box with its field is what gets it checked, both when it is left and in
    // boxesAccepted(). A box added in another way needs its own check.
    fieldBoxes_.emplace_back(box, QString::fromLatin1(field));
    return box;
}

void LotEntryPage::buildControls()
{
    const dbf::Table& collez = session_.tables().collez();
    // Length limits come from the table's schema, so a box can't take more characters than its
    // field stores.
    const auto width = [&](QStringView field) { return collez.schema().field(collez.requireField(field)).width; };

    auto* heading = new QLabel(s("Dati di cattura degli esemplari in collezione"), this);
    heading->setObjectName(QStringLiteral("lblTitolo"));
    heading->setWordWrap(true);
    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("Shape1"));
    frame_->setFrameShape(QFrame::StyledPanel);
    frame_->setAutoFillBackground(true);
    setFrameYellow(false);

    // NoInsert keeps typed text out of the list. An editable box gets a length limit and an entry
    // in fieldBoxes_; the state box gets neither, since its value is picked from the list and
    // stored as a code, and its field argument goes unused.
    const auto combo = [&](const char* name, bool editable, const char* field) {
        auto* box = new QComboBox(frame_);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(editable);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(4);
        box->installEventFilter(this);
        if (editable) {
            box->lineEdit()->setMaxLength(width(QString::fromLatin1(field)));
            fieldBoxes_.emplace_back(box, QString::fromLatin1(field));
        }
        return box;
    };
    state_ = combo("cmbStato", false, "stato");
    region_ = combo("cmbRegione", true, "regione");
    province_ = combo("cmbProv", true, "prov");
    // A municipality or locality takes what localita holds, so that every
    // shipped name (some pass 25 characters) is stored whole and cascades.
    municipality_ = combo("Combo1", true, "localita");
    // activated comes from a user's choice, not from setCurrentIndex(), so filling the boxes from
    // code doesn't start the cascade.
    connect(state_, &QComboBox::activated, this, &LotEntryPage::stateChosen);
    connect(region_, &QComboBox::activated, this, &LotEntryPage::regionChosen);
    connect(province_, &QComboBox::activated, this, &LotEntryPage::provinceChosen);
    connect(municipality_, &QComboBox::activated, this, &LotEntryPage::municipalityChosen);
    // The key picks the entry of that name from the list and emits activated, so stateChosen()
    // runs as it does for a mouse choice.
    FunctionKeyTexts::attach(state_, {{Qt::Key_F2, [] { return QStringLiteral("Italia"); }}});

    locality_ = addTextBox("txtLoc", "localita", width(u"localita"));
    details_ = addTextBox("txtEtich", "etichetta", width(u"etichetta"));
    TextMenu::attach(locality_, services_);
    TextMenu::attach(details_, services_);

    latitude_ = new QLineEdit(frame_);
    latitude_->setObjectName(QStringLiteral("txtCoord1"));
    latitude_->setToolTip(s(" Gradi decimali (DD) Latitudine N"));
    // Allows a minus sign, up to two digits, and a point or comma with up to six decimals:
    // "45.123456" and "-7,5" both pass. The pattern says nothing of the range, which
    // coordinateLeft() checks.
    latitude_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,2}([.,]\\d{0,6})?")), latitude_));
    longitude_ = new QLineEdit(frame_);
    longitude_->setObjectName(QStringLiteral("txtCoord2"));
    longitude_->setToolTip(s(" Gradi decimali (DD) Longitudine E"));
    longitude_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,3}([.,]\\d{0,6})?")), longitude_));
    for (QLineEdit* box : {latitude_, longitude_}) {
        setTopic(box, 16);
        box->installEventFilter(this);
        entry::onConfirmed(box, [this, box] { coordinateLeft(box); });
    }
    copyCoordinates_ = new QPushButton(s("Copia"), frame_);
    copyCoordinates_->setObjectName(QStringLiteral("cmdCopiaCoord"));
    copyCoordinates_->setToolTip(s("Copia le coordinate"));
    copyCoordinates_->setMaximumWidth(60);
    connect(copyCoordinates_, &QPushButton::clicked, this, &LotEntryPage::copyCoordinates);
    convert_ = new QPushButton(s("Usa convertitore"), frame_);
    convert_->setObjectName(QStringLiteral("cmdConvert"));
    convert_->setToolTip(s("Apre il convertitore delle coordinate da sessagesimali a GPS (DD)"));
    converter_ = new CoordinateConverter(frame_);
    connect(convert_, &QPushButton::clicked, converter_, &CoordinateConverter::open);
    connect(converter_, &CoordinateConverter::converted, this, &LotEntryPage::converted);

    environment_ = addTextBox("txtAmbient", "ambiente", 20);
    captureMethod_ = addTextBox("txtModcatt", "cattura", 20);
    setTopic(environment_, 17);
    setTopic(captureMethod_, 17);
    // The texts are functions called at the key press, so F10 types the method last taken through
    // setCaptureMethod(), and nothing before the first one.
    FunctionKeyTexts::attach(captureMethod_, {{Qt::Key_F2, [] { return s("A vista"); }},
                                              {Qt::Key_F3, [] { return s("Trappole a caduta"); }},
                                              {Qt::Key_F10, [this] { return pickedMethod_; }}});
    picker_ = new QPushButton(s("..."), frame_);
    picker_->setObjectName(QStringLiteral("Command1"));
    picker_->setToolTip(s("Inserimento da tabella"));
    picker_->setFixedWidth(28);
    connect(picker_, &QPushButton::clicked, this, &LotEntryPage::pickerToggleRequested);

    number_ = addTextBox("txtNum", "numero", width(u"numero"));
    number_->setToolTip(s("N° di esemplari (valore alfa-numerico)"));
    date_ = addTextBox("txtData", "data", 17);
    date_->setToolTip(s("Data di raccolta (qualsiasi formato)"));
    collector_ = addTextBox("txtLegit", "legit", 18);
    collector_->setToolTip(s("[F2] inserisce il dato registrato su \"Legit\" nella scheda utente"));
    setTopic(collector_, 18);
    collectorKey_ = new QLabel(s("[F2]"), frame_);
    collectorKey_->setObjectName(QStringLiteral("lblF2"));
    collectorKey_->hide();
    FunctionKeyTexts::attach(collector_, {{Qt::Key_F2, [this] {
                                               return collection::defaultCollector(session_.tables().user());
                                           }}});
    for (QLineEdit* box : {number_, date_, collector_})
        box->installEventFilter(this);

    // The entry check as each box is left (the coordinates have their own).
    for (const auto& [widget, field] : fieldBoxes_) {
        auto* combo = qobject_cast<QComboBox*>(widget);
        // fieldBoxes_ holds editable combo boxes and line edits, nothing else, which is what makes
        // the cast valid. For a combo box the check works on its inner line edit.
        QLineEdit* box = combo ? combo->lineEdit() : static_cast<QLineEdit*>(widget);
        // The field is copied by an init capture, because C++17 doesn't let a lambda capture a
        // structured binding directly.
        entry::onConfirmed(box, [this, box, field = field, combo] {
            // A text refused here stops before the place checks, so the user gets one message at a
            // time. For a plain line edit combo is null and matches neither box below.
            if (!entry::accepted(box, session_.tables().collez(), field, box->text(), services_))
                return;
            if (combo == region_)
                regionLeft();
            else if (combo == province_)
                provinceLeft();
        });
    }

    ok_ = new QPushButton(s("Inserisci"), this);
    ok_->setObjectName(QStringLiteral("cmdOk"));
    // A click leaves the focus in the box: its value is checked once, by Inserisci.
    ok_->setFocusPolicy(Qt::TabFocus);
    connect(ok_, &QPushButton::clicked, this, &LotEntryPage::insert);
    ok_->setToolTip(s("Inserisce il lotto (Ctrl+Invio)"));
    // Return and the keypad's Enter are different keys to Qt, so each needs its own shortcut.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            // click() ignores a disabled button but works on a hidden one, so the visibility has
            // to be tested: setView() hides the button outside the taxon page.
            if (ok_->isEnabled() && ok_->isVisible())
                ok_->click();
        });
    }
    clear_ = new QPushButton(s("Pulisci"), this);
    clear_->setObjectName(QStringLiteral("cmdPulisci"));
    connect(clear_, &QPushButton::clicked, this, &LotEntryPage::empty);
    earth_ = new QPushButton(s(" Mostra località"), this);
    earth_->setObjectName(QStringLiteral("cmdEarth"));
    earth_->setToolTip(s("Mostra una mappa con la località (via Internet)"));
    setTopic(earth_, 16);
    maps_ = new QPushButton(s("Maps"), this);
    maps_->setObjectName(QStringLiteral("cmdMaps"));
    maps_->setToolTip(s("Apre Google Maps"));
    connect(earth_, &QPushButton::clicked, this, &LotEntryPage::mapRequested);
    connect(maps_, &QPushButton::clicked, this, &LotEntryPage::mapRequested);

    // Placement: one column of labelled boxes, the side panel is narrow.
    for (QLineEdit* box : frame_->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        box->setMinimumWidth(40);
    auto* grid = new QGridLayout(frame_);
    grid->setColumnStretch(1, 1);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(2);
    int row = 0;
    // Puts a label in column 0 and its box in column 1. Without an extra widget the box also spans
    // column 2; with one, the extra takes that column.
    const auto line = [&](QWidget* label, QWidget* box, QWidget* extra = nullptr) {
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1, 1, extra ? 1 : 2);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    line(caption(frame_, "Stato", state_), state_);
    line(caption(frame_, "Regione", region_), region_);
    line(caption(frame_, "Prov", province_), province_);
    line(caption(frame_, "Comune", municipality_), municipality_);
    line(caption(frame_, "Oppure:"), caption(frame_, "località", locality_));
    grid->addWidget(locality_, row++, 0, 1, 3);
    grid->addWidget(caption(frame_, "Dettagli sulla località", details_), row++, 0, 1, 3);
    grid->addWidget(details_, row++, 0, 1, 3);
    auto* coordinates = caption(frame_, "Coordinate geografiche (DD)");
    coordinates->setToolTip(s("usare  gradi decimali (DD)"));
    grid->addWidget(coordinates, row, 0, 1, 2);
    grid->addWidget(copyCoordinates_, row++, 2);
    auto* latitudeRow = new QHBoxLayout;
    latitudeRow->addWidget(caption(frame_, "latitudine", latitude_));
    latitudeRow->addWidget(latitude_, 1);
    latitudeRow->addWidget(caption(frame_, "°N"));
    grid->addLayout(latitudeRow, row++, 0, 1, 3);
    auto* longitudeRow = new QHBoxLayout;
    longitudeRow->addWidget(caption(frame_, "longitudine", longitude_));
    longitudeRow->addWidget(longitude_, 1);
    longitudeRow->addWidget(caption(frame_, "°E"));
    grid->addLayout(longitudeRow, row++, 0, 1, 3);
    grid->addWidget(convert_, row++, 0, 1, 3);
    grid->addWidget(converter_, row++, 0, 1, 3);
    grid->addWidget(caption(frame_, "Ambiente di cattura", environment_), row++, 0, 1, 3);
    grid->addWidget(environment_, row++, 0, 1, 3);
    grid->addWidget(caption(frame_, "Modalità di cattura", captureMethod_), row++, 0, 1, 3);
    grid->addWidget(captureMethod_, row, 0, 1, 2);
    grid->addWidget(picker_, row++, 2);
    auto* numberLabel = caption(frame_, "n° es.", number_);
    numberLabel->setToolTip(number_->toolTip());
    line(numberLabel, number_);
    line(caption(frame_, "Data", date_), date_);
    line(caption(frame_, "Legit", collector_), collector_, collectorKey_);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(clear_);
    auto* maps = new QHBoxLayout;
    maps->addWidget(earth_, 1);
    maps->addWidget(maps_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(heading);
    // The side panel is narrow and the window may be low: the boxes scroll.
    auto* scroll = new BoxesScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This moves frame_ into the scroll area's viewport, so from here on its direct parent is no
    // longer the page. The scroll area also starts watching its events, which the override above
    // relies on.
    scroll->setWidget(frame_);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    layout->addLayout(maps);
}

bool LotEntryPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Limited to a focus the user gave, so that focus set by code doesn't bring up the
        // keyboard.
        if ((watched == region_ || watched == municipality_) && support::tabletModeOn()
            && isUserFocus(static_cast<QFocusEvent*>(event)->reason())) {
            auto* box = static_cast<QComboBox*>(watched);
            // After the focus event: the keyboard is a modal window of its own;
            // what it types stays on the clipboard for the user to paste.
            QTimer::singleShot(0, this, [this, box] {
                box->hidePopup(); // the click that gave the focus opened it
                if (box->isVisible())
                    openOnScreenKeyboard(window());
            });
        }
        if (watched == region_ || watched == province_) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Opening or closing the box's own list moves the focus with the popup reason.
            // Treating that as a new visit would overwrite the saved texts with the boxes already
            // emptied.
            if (reason != Qt::PopupFocusReason)
                emptyForChoice(static_cast<QComboBox*>(watched));
        } else if (watched == collector_) {
            const QString name = collection::defaultCollector(session_.tables().user());
            if (!name.isEmpty()) {
                const QString tip = QStringLiteral("Premere F2 per inserire ") + name;
                collectorKey_->show();
                collectorKey_->setToolTip(tip);
                collector_->setToolTip(tip);
            }
        }
        if (watched == latitude_ || watched == longitude_ || watched == number_ || watched == date_) {
            auto* box = static_cast<QLineEdit*>(watched);
            // Deferred, because the mouse press that gave the focus is handled after this event
            // and would place the cursor and drop the selection.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == collector_)
            collectorKey_->hide(); // F2 is given up with the focus
        else if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason
                 && (watched == region_ || watched == province_))
            restoreUnchosen(static_cast<QComboBox*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

// The region box empties the boxes below it, the province box those around
// it, so that a choice there fills them afresh; a box left without a choice
// gives back what it emptied.
void LotEntryPage::emptyForChoice(QComboBox* box)
{
    // The texts are saved before any box is cleared, together with the box that caused it, so
    // restoreUnchosen() can tell whose visit they belong to.
    emptied_ = Emptied{box, region_->currentText(), province_->currentText(), municipality_->currentText(),
                       locality_->text()};
    // The province box clears the region above it and the locality, while the region box clears
    // the province and leaves the locality alone. Both clear the municipality.
    if (box == province_) {
        locality_->clear();
        setShown(region_, {});
    } else {
        setShown(province_, {});
    }
    setShown(municipality_, {});
}

void LotEntryPage::restoreUnchosen(QComboBox* box)
{
    if (!emptied_ || emptied_->by != box)
        return;
    // Copied and reset first, so one visit to a box is undone at most once.
    const Emptied emptied = *emptied_;
    emptied_.reset();
    // The region box isn't emptied by its own visit, so an unchanged text means no choice: entered
    // with "Lazio" and left with "Lazio", it gives the province and the municipality back. The
    // province box counts as unchosen when it is blank.
    const bool unchosen = box == province_ ? province_->currentText().trimmed().isEmpty()
                                           : region_->currentText() == emptied.region;
    if (!unchosen)
        return;
    if (box == province_) {
        // Only boxes still empty get their old text back, so values filled in meanwhile are not
        // overwritten.
        if (region_->currentText().isEmpty())
            setShown(region_, emptied.region);
        if (locality_->text().isEmpty())
            locality_->setText(emptied.locality);
    } else if (province_->currentText().isEmpty()) {
        setShown(province_, emptied.province);
    }
    if (municipality_->currentText().isEmpty())
        setShown(municipality_, emptied.municipality);
}

// --- states of the page -------------------------------------------------------

void LotEntryPage::setBoxesEnabled(bool enabled)
{
    // The picker, the map buttons and the copy button are not in this list; the callers switch
    // them on their own.
    for (QWidget* box : std::initializer_list<QWidget*>{state_, region_, province_, municipality_, locality_,
                                                        details_, latitude_, longitude_, environment_, captureMethod_,
                                                        number_, date_, collector_})
        box->setEnabled(enabled);
}

void LotEntryPage::lockBoxes()
{
    // The flag is dropped without keeping what was typed. A caller that wants the entry back later
    // must go through disableEntry(), which puts it aside first.
    entering_ = false;
    setBoxesEnabled(false);
    copyCoordinates_->setEnabled(false);
    picker_->setEnabled(false);
    earth_->setEnabled(false);
    maps_->setEnabled(false);
    ok_->setEnabled(false);
    clear_->setEnabled(false);
    convert_->hide();
    converter_->hide();
}

void LotEntryPage::setFrameYellow(bool yellow)
{
    QPalette palette = frame_->palette();
    palette.setColor(QPalette::Window, yellow ? kYellow : kGrey);
    frame_->setPalette(palette);
}

void LotEntryPage::showNeutralFrame() { setFrameYellow(false); }

void LotEntryPage::setMapButtons(bool visible, bool enabled)
{
    // The visibility and the enabled state are set together for both buttons; lockBoxes() disables
    // them without changing whether they show.
    for (QPushButton* button : {earth_, maps_}) {
        button->setVisible(visible);
        button->setEnabled(enabled);
    }
}

void LotEntryPage::setView(View view)
{
    view_ = view;
    if (view == View::TaxonPage) {
        ok_->show();
        clear_->show();
        // entering_ covers a view set again during an entry, putAside_ the return from another
        // view. With neither, the page only shows lots and stays locked.
        if (entering_ || putAside_) {
            // Back on the taxon page: the entry goes on where it was left.
            resume();
            return;
        }
        lockBoxes();
        return;
    }
    // An entry in progress is put aside here, so the boxes are free to show lots in the other
    // view.
    disableEntry();
    ok_->hide();
    clear_->hide();
}

void LotEntryPage::disableEntry()
{
    // This must come before lockBoxes(), which clears entering_ and with it the sign that there is
    // something to keep.
    if (entering_)
        putAside();
    lockBoxes();
}

void LotEntryPage::putAside()
{
    // The state is kept as its code and the coordinates as numbers, so on return fillBoxes()
    // writes them in their standard form and not necessarily as typed.
    putAside_ = typedBoxes();
    entering_ = false;
}

void LotEntryPage::resume()
{
    startNewEntry();
    // Set until control returns to the event loop. A showLot() call made in the same turn, as the
    // views change over, then leaves the resumed entry in the boxes.
    resuming_ = true;
    QTimer::singleShot(0, this, [this] { resuming_ = false; });
}

void LotEntryPage::startNewEntry()
{
    // An entry put aside comes back first and is used up. Without one the boxes keep what they
    // show, so the lot on display serves as the starting point of the new one.
    if (putAside_) {
        fillBoxes(*putAside_);
        putAside_.reset();
    }
    entering_ = true;
    setBoxesEnabled(true);
    ok_->setEnabled(true);
    clear_->setEnabled(true);
    picker_->setEnabled(true);
    // The map buttons belong to a shown lot, so they are hidden during an entry; showLot() leaves
    // them alone while entering_ is set.
    setMapButtons(false, false);
    convert_->show();
    // A typed lot shows yellow: the user sees at once that the boxes hold values.
    setFrameYellow(!number_->text().isEmpty() || !date_->text().isEmpty() || !captureMethod_->text().isEmpty());
}

void LotEntryPage::setCaptureMethod(const QString& method)
{
    // Kept besides the box, so that F10 can type the same method again in later lots.
    pickedMethod_ = data::trimRight(method);
    captureMethod_->setText(pickedMethod_);
}

// --- the boxes ----------------------------------------------------------------

collection::LotBoxes LotEntryPage::typedBoxes() const
{
    collection::LotBoxes boxes;
    // The box shows the state's name but the lot stores its code, so the table of states
    // translates here and back again in fillBoxes().
    boxes.state = collection::stateCode(session_.tables().stati(), state_->currentText());
    boxes.region = region_->currentText();
    boxes.province = province_->currentText();
    boxes.municipality = municipality_->currentText();
    boxes.locality = locality_->text();
    boxes.details = details_->text();
    boxes.latitude = collection::coordinateValue(latitude_->text());
    boxes.longitude = collection::coordinateValue(longitude_->text());
    boxes.environment = environment_->text();
    boxes.captureMethod = captureMethod_->text();
    boxes.number = number_->text();
    boxes.date = date_->text();
    boxes.collector = collector_->text();
    return boxes;
}

void LotEntryPage::fillBoxes(const collection::LotBoxes& boxes)
{
    {
        const QSignalBlocker quiet(state_);
        // A code whose name isn't in the list gives index -1, which leaves the box without a
        // selection.
        state_->setCurrentIndex(state_->findText(collection::stateName(session_.tables().stati(), boxes.state)));
    }
    setShown(region_, boxes.region);
    setShown(province_, boxes.province);
    setShown(municipality_, boxes.municipality);
    locality_->setText(boxes.locality);
    details_->setText(boxes.details);
    latitude_->setText(collection::coordinateText(boxes.latitude));
    longitude_->setText(collection::coordinateText(boxes.longitude));
    environment_->setText(boxes.environment);
    captureMethod_->setText(boxes.captureMethod);
    number_->setText(boxes.number);
    date_->setText(boxes.date);
    collector_->setText(boxes.collector);
}

void LotEntryPage::showLot(int collezRow)
{
    const dbf::Table& collez = session_.tables().collez();
    // A negative, outdated or deleted row is ignored and the boxes keep what they show.
    if (collezRow < 0 || collezRow >= collez.rowCount() || collez.isDeleted(collezRow))
        return;
    // Applies while an entry has just been resumed. At other times a lot shown during an entry
    // does replace the boxes' values, which is why followLot() has its own check.
    if (entering_ && resuming_)
        return;
    // Character fields in a DBF table are padded with blanks, which must not end up in the boxes.
    const auto text = [&](const char16_t* field) { return data::trimRight(collez.value(collezRow, field).toString()); };
    const auto number = [&](const char16_t* field) { return collez.value(collezRow, field).toDouble(); };
    collection::LotBoxes lot;
    lot.state = text(u"stato");
    lot.region = text(u"regione");
    lot.province = text(u"prov");
    // The table has one field for the place name, so it goes to the locality box and the
    // municipality box is left empty.
    lot.locality = text(u"localita");
    lot.details = text(u"etichetta");
    lot.latitude = number(u"coordlat");
    lot.longitude = number(u"coordlong");
    lot.environment = text(u"ambiente");
    lot.captureMethod = text(u"cattura");
    lot.number = text(u"numero");
    lot.date = text(u"data");
    lot.collector = text(u"legit");
    fillBoxes(lot);
    shownLot_ = collezRow;
    // A map needs a place name or a pair of coordinates, and 0 counts as no coordinate. A lot
    // without locality at 45.5 and 9.2 enables the buttons; at 45.5 and 0 it doesn't.
    if (!entering_)
        setMapButtons(true, !lot.locality.isEmpty() || (lot.latitude > 0 && lot.longitude != 0));
    copyCoordinates_->show();
    copyCoordinates_->setEnabled(lot.latitude != 0 && lot.longitude != 0);
    if (view_ == View::WholeCollection)
        convert_->hide();
}

void LotEntryPage::followLot(int collezRow)
{
    if (entering_)
        return; // what is typed stays
    if (collezRow >= 0) {
        showLot(collezRow);
        return;
    }
    // No current lot: the boxes are emptied, the map buttons stay visible but disabled, and
    // shownLot_ takes -1.
    fillBoxes({});
    shownLot_ = -1;
    setMapButtons(true, false);
    copyCoordinates_->hide();
}

QString LotEntryPage::coordinatesText() const
{
    return collection::copiedCoordinates(collection::coordinateValue(latitude_->text()),
                                         collection::coordinateValue(longitude_->text()));
}

// --- the cascade ----------------------------------------------------------------

void LotEntryPage::fillStates()
{
    const QSignalBlocker quiet(state_);
    state_->clear();
    for (const collection::State& state : collection::states(session_.tables().stati()))
        state_->addItem(state.name, state.code);
    // The first entry added becomes current by itself; this leaves the state box blank until a
    // choice is made.
    state_->setCurrentIndex(-1);
    openAsWideAsEntries(state_);
}

void LotEntryPage::fillRegions() { refill(region_, collection::regions(session_.tables().comuni())); }

void LotEntryPage::fillProvinces(const QString& region)
{
    // refill() keeps the text on show, so a province already there survives the change of list.
    refill(province_, collection::provincesOf(session_.tables().comuni(), region));
}

void LotEntryPage::fillMunicipalities(const QString& province)
{
    refill(municipality_, collection::municipalitiesOf(session_.tables().comuni(), province));
}

void LotEntryPage::stateChosen()
{
    const bool italy = collection::isItaly(state_->currentText());
    // The place tables cover Italy. Another state empties and disables the three boxes, leaving
    // the locality box for the place; choosing Italy enables them again without touching their
    // texts.
    for (QComboBox* box : {region_, province_, municipality_}) {
        if (!italy)
            setShown(box, {});
        box->setEnabled(italy);
    }
}

void LotEntryPage::regionChosen()
{
    fillProvinces(region_->currentText());
    // The earlier province may lie in another region, so it is forgotten, and the municipalities
    // are listed again for an empty province.
    lastProvince_.clear();
    fillMunicipalities(lastProvince_);
}

bool LotEntryPage::regionLeft()
{
    const QString typed = region_->currentText();
    // Outside Italy, or with nothing typed, there is no region to check, and the box counts as
    // accepted.
    if (!collection::isItaly(state_->currentText()) || data::trimRight(typed).isEmpty())
        return true;
    const auto match = collection::findRegion(session_.tables().province(), typed);
    if (!match) {
        services_.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QString(),
                          s("Errore nell'indicazione della regione"), window());
        // Deferred until the focus change now under way has finished; set at once, the focus could
        // be moved on again by that change.
        QTimer::singleShot(0, region_, [this] { region_->setFocus(); });
        return false;
    }
    // The region takes the spelling of the table. The provinces are listed again only when the
    // text changed, so passing through a correct box doesn't reset lastProvince_.
    if (match->region != typed) {
        setShown(region_, match->region);
        regionChosen();
    }
    return true;
}

bool LotEntryPage::provinceLeft()
{
    // A province typed, not chosen: the one the list would have given.
    const QString typed = province_->currentText().trimmed();
    // The modified flag is set by typing and cleared when code sets the text, so a province picked
    // from the list or already corrected below isn't looked up again.
    if (typed.isEmpty() || !province_->lineEdit()->isModified() || !province_->isEnabled())
        return true;
    const std::optional<collection::Place> place =
        collection::placeOfProvince(session_.tables().province(), typed);
    if (!place) {
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, QString(),
                          s("Errore nell'indicazione della provincia"), window());
        QTimer::singleShot(0, province_, [this] { province_->setFocus(); });
        return false;
    }
    // The name from the table replaces the typed one before the municipalities are listed, so the
    // list matches the province on show. The region is overwritten too, as the province decides
    // it.
    lastProvince_ = place->province;
    setShown(province_, place->province);
    setShown(region_, place->region);
    fillMunicipalities(lastProvince_);
    return true;
}

void LotEntryPage::provinceChosen()
{
    lastProvince_ = province_->currentText().trimmed();
    // A province determines its region, so the region box follows. Its signals are blocked, so
    // regionChosen() doesn't run and clear the province just chosen.
    setShown(region_, collection::regionOfProvince(session_.tables().province(), lastProvince_));
    fillMunicipalities(lastProvince_);
}

void LotEntryPage::municipalityChosen()
{
    const QString name = municipality_->currentText();
    if (name.trimmed().isEmpty())
        return;
    // The last province goes along with the name in the lookup. A name that isn't found leaves
    // region and province as they are.
    const auto place = collection::placeOfMunicipality(session_.tables().comuni(), name, lastProvince_);
    if (!place)
        return;
    setShown(region_, place->region);
    setShown(province_, place->province);
}

// --- coordinates ------------------------------------------------------------------

bool LotEntryPage::coordinateLeft(QLineEdit* box)
{
    const double value = collection::coordinateValue(box->text());
    const bool latitude = box == latitude_;
    // Works on the parsed value, so the text may use either decimal sign the validator allows. A
    // refused value stays in the box for the user to correct.
    if (latitude ? !collection::latitudeAccepted(value) : !collection::longitudeAccepted(value)) {
        services_.showNotice(latitude ? s("Latitudine non valida") : s("Longitudine non valida"), box);
        QTimer::singleShot(0, box, [box] { box->setFocus(); });
        return false;
    }
    services_.clearNotice();
    // An accepted value is written back in its standard form, so the box shows what will be
    // stored.
    box->setText(collection::coordinateText(value));
    updateCopyButton();
    return true;
}

void LotEntryPage::updateCopyButton()
{
    // Copying needs the pair, so one filled box is not enough to show the button.
    copyCoordinates_->setVisible(!latitude_->text().isEmpty() && !longitude_->text().isEmpty());
}

void LotEntryPage::copyCoordinates() { services_.setClipboardText(coordinatesText()); }

void LotEntryPage::converted(double latitude, double longitude)
{
    // The values replace whatever was typed. insert() still runs both through coordinateLeft()
    // before a lot is written.
    latitude_->setText(collection::coordinateText(latitude));
    longitude_->setText(collection::coordinateText(longitude));
    updateCopyButton();
}

// --- Pulisci and Inserisci ----------------------------------------------------------

void LotEntryPage::empty()
{
    // The boxes are emptied before their lists are refilled, because refill() keeps the text it
    // finds; in the reverse order the old texts would pass through the refills.
    fillBoxes({});
    fillStates();
    fillRegions();
    lastProvince_.clear();
    fillProvinces({});
    fillMunicipalities({});
    // A state other than Italy may have disabled these three. The state box is now blank, so they
    // are opened again.
    for (QComboBox* box : {region_, province_, municipality_})
        box->setEnabled(true);
    setFrameYellow(false);
}

bool LotEntryPage::boxesAccepted()
{
    const dbf::Table& collez = session_.tables().collez();
    for (const auto& [widget, field] : fieldBoxes_) {
        auto* combo = qobject_cast<QComboBox*>(widget);
        QLineEdit* box = combo ? combo->lineEdit() : static_cast<QLineEdit*>(widget);
        // Stops at the first refusal, so the user sees one message and not a row of them.
        if (!entry::accepted(box, collez, field, box->text(), services_))
            return false;
    }
    // The order matters: provinceLeft() may fill in the region, so regionLeft() comes last and
    // judges the final text. The short circuit ends the checks at the first failure.
    return coordinateLeft(latitude_) && coordinateLeft(longitude_) && provinceLeft() && regionLeft();
}

QString LotEntryPage::currentTaxon() const
{
    const model::ItalianChecklist& italian = session_.italian();
    const int row = italian.current();
    // Without a current taxon the name is empty.
    if (row < 0)
        return {};
    const dbf::RecordView record = italian.list().row(row);
    const auto text = [&](const char16_t* field) { return record.trimmed(italian.list().field(field)); };
    return data::collectionName(text(u"genere"), text(u"specie"), text(u"subsp"));
}

void LotEntryPage::insert()
{
    // A click that arrives with the page locked does nothing. A refused box ends the attempt here,
    // with the entry still open and its values in place.
    if (!entering_ || !boxesAccepted())
        return;
    model::ChecklistSession& session = session_;
    const QString taxon = currentTaxon();
    // The row is built from the boxes, the order asked of the main window at this moment, and the
    // current taxon's table row. If no order function was given, the order is empty.
    const dbf::RowValues row = collection::newLotRow(typedBoxes(), order_ ? order_() : QString(), taxon,
                                                     session.tables().province(), session.tables().carabidae(),
                                                     session.italian().currentTableRow());
    model::Change change(model::Side::Collection, QStringLiteral("dati di cattura di %1").arg(taxon));
    change.append(model::Side::Collection, row);
    // Applied through the session's edit path and not written to the table directly, so the
    // insertion is one change like the other edits. A message may come with a written result,
    // which is why the two are tested separately.
    const model::EditResult result = session.edits().apply(change);
    if (result.hasMessage())
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                          result.message, window());
    // Nothing was written, so the entry stays open with its values and can be tried again.
    if (!result.written())
        return;
    // The lot is the collector's own data: on disk before anything else happens.
    try {
        // A failed flush is reported but doesn't take the row back: the change has been applied,
        // and the page goes on as after any insertion.
        session.tables().collez().flush();
    } catch (const dbf::TableError& error) {
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                          collection::lotNotConfirmedMessage(error.message()), window());
    }
    // The change appended a single row, so the first entry is the new lot.
    const int written = session.edits().appendedRows().front();
    // The boxes are locked before the signal goes out. While entering_ is set followLot() returns
    // at once, so a receiver that wants the page to follow the new lot depends on this order.
    lockBoxes();
    setFrameYellow(false);
    emit lotInserted(written);
}

} // namespace windows
