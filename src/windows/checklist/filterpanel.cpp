#include "filterpanel.h"

#include "gridpictures.h"
#include "textmenu.h"

#include "model/checklist.h"
#include "platform/services/services.h"
#include "support/tablet/tabletmode.h"
#include "windows/support/tablet/onscreenkeyboard.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <utility>

namespace windows {

namespace {

// The entries of a filter list, each held once as text: the box's own model
// keeps an item object with a table of roles for each, about 250 bytes an
// entry, and the world's genera are tens of thousands.
class ChoiceList : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setEntries(QStringList entries)
    {
        beginResetModel();
        entries_ = std::move(entries);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(entries_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= entries_.size())
            return {};
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(entries_[index.row()]) : QVariant();
    }

private:
    QStringList entries_;
};

} // namespace

FilterPanel::FilterPanel(platform::Services& services, QWidget* parent)
    : QWidget(parent), services_(services), grid_(new QGridLayout(this))
{
    setObjectName(QStringLiteral("Container1"));
    setToolTip(QStringLiteral("Filtri per selezione"));
    grid_->setContentsMargins(6, 6, 6, 6);
    grid_->setHorizontalSpacing(4);
    grid_->setVerticalSpacing(2);
    grid_->setColumnStretch(0, 1);
    connect(qApp, &QApplication::focusChanged, this, &FilterPanel::onFocusChanged);
}

int FilterPanel::nextGridRow() const
{
    return grid_->rowCount();
}

QToolButton* FilterPanel::makeCloseButton(const QString& name, const QString& toolTip)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(QIcon(pictures::closeCross()));
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    return button;
}

void FilterPanel::buildCascade(const int lines[4], const QString& textToolTip)
{
    const auto addBox = [this](const char* name, const QString& caption, int visibleLines) {
        auto* label = new QLabel(caption, this);
        auto* box = new QComboBox(this);
        box->setModel(new ChoiceList(box));
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxVisibleItems(visibleLines);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(14);
        label->setBuddy(box);
        const int row = nextGridRow();
        grid_->addWidget(label, row, 0, 1, 2);
        grid_->addWidget(box, row + 1, 0, 1, 2);
        return box;
    };
    family_ = addBox("Combo1", QStringLiteral("Famiglia"), lines[0]);
    subfamily_ = addBox("Combo2", QStringLiteral("Sottofamiglia"), lines[1]);
    genus_ = addBox("Combo3", QStringLiteral("Genere"), lines[2]);
    subgenus_ = addBox("Combo4", QStringLiteral("Sottogenere"), lines[3]);

    auto* label = new QLabel(QStringLiteral("Specie/subsp"), this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setToolTip(textToolTip);
    label->setBuddy(text_);
    reset_ = makeCloseButton(QStringLiteral("cmdReset"), QString());
    reset_->setEnabled(false);
    const int row = nextGridRow();
    grid_->addWidget(label, row, 0, 1, 2);
    grid_->addWidget(text_, row + 1, 0);
    grid_->addWidget(reset_, row + 1, 1);
    TextMenu::attach(text_, services_);

    subgenus_->installEventFilter(this);

    // A choice resets the levels below it (their lists start at the blank entry).
    for (QComboBox* box : {family_, subfamily_, genus_, subgenus_})
        onChoice(box, [this, box] { chooseInCascade(box); });
    // The search narrows as the user types; in tablet mode once the box is left.
    connect(text_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (support::tabletModeOn()) {
            textPending_ = true;
            return;
        }
        checklist().setText(text);
        emit filtersChanged();
    });
    connect(text_, &QLineEdit::editingFinished, this, [this] {
        if (!textPending_)
            return;
        textPending_ = false;
        checklist().setText(text_->text());
        emit filtersChanged();
    });
    openKeyboardOnFocus(subfamily_, [this] { pasteIntoCascade(subfamily_); });
    openKeyboardOnFocus(genus_, [this] { pasteIntoCascade(genus_); });
    openKeyboardOnFocus(subgenus_, [this] { pasteIntoCascade(subgenus_); });
    openKeyboardOnFocus(text_, [this] { pasteIntoText(); });
    // Usable while the box holds anything, blanks too, however the text got there.
    connect(text_, &QLineEdit::textChanged, this, [this](const QString& text) { reset_->setEnabled(!text.isEmpty()); });
    connect(reset_, &QToolButton::clicked, this, [this] {
        text_->clear();
        checklist().setText(QString());
        emit filtersChanged();
    });
}

// A choice resets the levels below it (their lists start at the blank entry).
void FilterPanel::chooseInCascade(QComboBox* box)
{
    model::Checklist& choices = checklist();
    if (box == family_) {
        choices.setFamily(family_->currentText());
        fill(subfamily_, subfamilies());
    } else if (box == subfamily_) {
        choices.setSubfamily(subfamily_->currentText());
    } else if (box == genus_) {
        choices.setGenus(genus_->currentText());
    } else {
        choices.setSubgenus(subgenus_->currentText());
    }
    if (box == family_ || box == subfamily_)
        fill(genus_, genera());
    if (box != subgenus_)
        fill(subgenus_, subgenera());
    emit filtersChanged();
}

void FilterPanel::onChoice(QComboBox* box, std::function<void()> apply)
{
    choiceActions_.insert(box, std::move(apply));
    box->installEventFilter(this);
    connect(box, &QComboBox::activated, this, [this, box] {
        if (support::tabletModeOn() && keyChoosing_ == box) {
            pendingChoice_ = box;
            return;
        }
        if (pendingChoice_ == box)
            pendingChoice_ = nullptr;
        choiceActions_.value(box)();
    });
}

void FilterPanel::confirmPendingChoice()
{
    if (QComboBox* box = std::exchange(pendingChoice_, nullptr))
        choiceActions_.value(box)();
}

bool FilterPanel::filterChoiceEvent(QComboBox* box, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (pendingChoice_ == box && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            confirmPendingChoice();
            return true;
        }
        // The box handles the key right after this filter, and tells of the
        // choice it makes at once; the next pass of the event loop is past it.
        keyChoosing_ = box;
        QTimer::singleShot(0, this, [this, box] {
            if (keyChoosing_ == box)
                keyChoosing_ = nullptr;
        });
        break;
    }
    case QEvent::FocusOut:
        // Opening the box's own popup is not leaving it.
        if (pendingChoice_ == box && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            confirmPendingChoice();
        break;
    default:
        break;
    }
    return false;
}

void FilterPanel::openKeyboardOnFocus(QWidget* box, std::function<void()> paste)
{
    keyboardBoxes_.insert(box, std::move(paste));
    box->installEventFilter(this);
}

void FilterPanel::pasteIntoCascade(QComboBox* box)
{
    const QString typed = services_.clipboardText().trimmed();
    if (typed.isEmpty())
        return;
    const QString name = typed.left(1).toUpper() + typed.mid(1).toLower();
    services_.setClipboardText(name);
    // The lists hold only what the table holds: the first entry the typed
    // name begins, when there is no entry of that very name.
    int entry = box->findText(name, Qt::MatchFixedString);
    if (entry < 0)
        entry = box->findText(name, Qt::MatchStartsWith);
    if (entry < 0) {
        services_.showNotice(QStringLiteral("Nessuna voce dell'elenco inizia con \"%1\"").arg(name), box);
        return;
    }
    box->setCurrentIndex(entry);
    chooseInCascade(box);
}

void FilterPanel::pasteIntoText()
{
    text_->setText(services_.clipboardText().toLower());
    textPending_ = false;
    checklist().setText(text_->text());
    emit filtersChanged();
}

void FilterPanel::refillFamilies()
{
    fill(family_, families(), family_->currentText());
}

void FilterPanel::refreshAll()
{
    fill(family_, families(), family_->currentText());
    fill(subfamily_, subfamilies(), subfamily_->currentText());
    fill(genus_, genera(), genus_->currentText());
    fill(subgenus_, subgenera(), subgenus_->currentText());
}

void FilterPanel::fill(QComboBox* box, const QStringList& entries, const QString& keep)
{
    const QSignalBlocker quiet(box);
    static_cast<ChoiceList*>(box->model())->setEntries(entries);
    const int kept = keep.isEmpty() ? -1 : box->findText(keep);
    box->setCurrentIndex(kept >= 0 ? kept : 0);
}

bool FilterPanel::subgenusOpen() const
{
    return !genus_->currentText().trimmed().isEmpty();
}

void FilterPanel::showSubgenusRefusal()
{
    services_.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QString(),
                      QStringLiteral("Filtro per sottogenere attivabile\ndopo aver selezionato il genere"), window());
}

bool FilterPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* box = qobject_cast<QComboBox*>(watched); box && choiceActions_.contains(box) && filterChoiceEvent(box, event))
        return true;
    if (event->type() == QEvent::FocusIn && support::tabletModeOn()
        && isUserFocus(static_cast<QFocusEvent*>(event)->reason())) {
        const auto hook = keyboardBoxes_.constFind(static_cast<QWidget*>(watched));
        // The subgenus box refuses the focus while no genus is chosen: no keyboard then.
        if (hook != keyboardBoxes_.cend() && (watched != subgenus_ || subgenusOpen())) {
            QWidget* box = static_cast<QWidget*>(watched);
            const std::function<void()> paste = *hook;
            // After the focus event: the keyboard is a modal window of its own.
            QTimer::singleShot(0, this, [this, box, paste] {
                if (auto* list = qobject_cast<QComboBox*>(box))
                    list->hidePopup(); // the click that gave the focus opened it
                if (box->isVisible() && openOnScreenKeyboard(window()) && paste)
                    paste();
            });
        }
    }
    if (watched == subgenus_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Read by onFocusChanged, which Qt runs right after this event.
            focusReason_ = static_cast<QFocusEvent*>(event)->reason();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The click does not open the list. The focus it gave has already
            // been refused, with the message, in onFocusChanged.
            if (refusedByFocus_) {
                refusedByFocus_ = false;
                return true;
            }
            if (!subgenusOpen()) {
                showSubgenusRefusal();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FilterPanel::onFocusChanged(QWidget* old, QWidget* now)
{
    if (now != subgenus_ || subgenusOpen())
        return;
    // Only the user's act on the box is answered: a click, Tab or its access
    // key. The focus that a page switch or a window activation hands back is
    // refused without a word.
    switch (focusReason_) {
    case Qt::MouseFocusReason:
        refusedByFocus_ = true;
        QTimer::singleShot(0, this, [this] { refusedByFocus_ = false; });
        showSubgenusRefusal();
        break;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        showSubgenusRefusal();
        break;
    default:
        break;
    }
    // The focus goes back where it was. Clearing it from the box also drops
    // the box as the remembered focus of its page, which the page frame would
    // otherwise hand it again at the next page switch.
    if (old && old != subgenus_ && old->isVisible())
        old->setFocus(Qt::OtherFocusReason);
    subgenus_->clearFocus();
}

} // namespace windows
