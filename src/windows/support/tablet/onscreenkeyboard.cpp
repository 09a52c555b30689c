/*
 * Builds a modal keyboard whose keys append their captions to a read-only box and whose "Invio"
 * key puts the finished text on the clipboard. A character key goes through typeKey(), which reads
 * the caption at the moment of the click, so toggleShift() changes what is typed just by changing
 * captions. Blanks from the space bar stay non-breaking in the box until confirm() turns them into
 * ordinary ones. openOnScreenKeyboard() makes a new window for each call, so no text or shift
 * state passes from one opening to the next.
 */
#include "windows/support/tablet/onscreenkeyboard.h"

#include "platform/services/services.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace windows {

namespace {

// Stands for a typed space while the text is in the box; confirm() replaces it.
constexpr QChar kNoBreakSpace(0x00A0);
constexpr int kKeySize = 46;

// Only ordinary blanks: a space typed with the space bar is a non-breaking
// one precisely so that this leaves it alone.
QString withoutOuterBlanks(const QString& text)
{
    // For "  ab " first stops at 2 and last at 4, which gives "ab". A text of blanks only moves
    // first up to last and gives an empty string.
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// A closed padlock, shown on "Shift" while the capitals are locked.
QIcon padlock()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 3));
    // Qt counts arc angles in sixteenths of a degree: from 0 over 180 * 16 is the upper half of
    // the ellipse, the shackle of the lock.
    painter.drawArc(QRect(9, 3, 14, 18), 0, 180 * 16);
    painter.drawLine(9, 12, 9, 15);
    painter.drawLine(23, 12, 23, 15);
    painter.setBrush(QColor(0xc8, 0x9b, 0x2c));
    painter.drawRoundedRect(QRect(5, 15, 22, 14), 3, 3);
    return QIcon(pixmap);
}

} // namespace

OnScreenKeyboard::OnScreenKeyboard(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("osk"));
    setWindowTitle(QStringLiteral("  Videotastiera"));
    setModal(true);

    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("Text1"));
    box_->setReadOnly(true);
    box_->setFocusPolicy(Qt::NoFocus);
    QFont large = box_->font();
    large.setPointSize(16);
    box_->setFont(large);
    // The filter lets a touch on the box change its text although the box is read-only and takes
    // no focus.
    box_->installEventFilter(this);

    auto* keys = new QVBoxLayout;
    keys->setSpacing(4);
    // Each call adds one more line of keys below the earlier ones, so the order of the calls is
    // the order on screen.
    const auto row = [keys] {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        keys->addLayout(line);
        return line;
    };

    QHBoxLayout* digits = row();
    for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"})
        digits->addWidget(addCharacterKey(QStringLiteral("cmdCifra") + QLatin1String(digit), QLatin1String(digit)));
    digits->addWidget(addCharacterKey(QStringLiteral("cmdApriParentesi"), QStringLiteral("(")));
    digits->addWidget(addCharacterKey(QStringLiteral("cmdChiudiParentesi"), QStringLiteral(")")));
    // Its caption comes at activation (an access-key character would be lost before).
    equals_ = addCharacterKey(QStringLiteral("cmdUguale"), QString());
    digits->addWidget(equals_);
    digits->addWidget(addCharacterKey(QStringLiteral("cmdDomanda"), QStringLiteral("?")));

    // Letter keys alone go into letters_, the list toggleShift() works on; digits and signs keep
    // their captions.
    const auto letterRow = [this](QHBoxLayout* line, const char* letters) {
        for (const char* c = letters; *c; ++c) {
            QPushButton* key = addCharacterKey(QStringLiteral("cmdLettera") + QLatin1Char(*c), QString(QLatin1Char(*c)));
            letters_ << key;
            line->addWidget(key);
        }
    };
    QHBoxLayout* top = row();
    letterRow(top, "QWERTYUIOP");
    auto* back = new QPushButton(QStringLiteral("\u2190"), this);
    back->setObjectName(QStringLiteral("cmdIndietro"));
    back->setToolTip(QStringLiteral("Cancella l'ultimo carattere"));
    back->setMinimumSize(kKeySize * 2, kKeySize);
    connect(back, &QPushButton::clicked, this, &OnScreenKeyboard::backspace);
    top->addWidget(back);

    QHBoxLayout* middle = row();
    middle->addSpacing(kKeySize / 2);
    letterRow(middle, "ASDFGHJKL");
    middle->addWidget(addCharacterKey(QStringLiteral("cmdPiu"), QStringLiteral("+")));
    middle->addWidget(addCharacterKey(QStringLiteral("cmdMeno"), QStringLiteral("-")));

    QHBoxLayout* bottom = row();
    shift_ = new QPushButton(QStringLiteral("Shift"), this);
    shift_->setObjectName(QStringLiteral("cmdShift"));
    shift_->setMinimumSize(kKeySize * 2, kKeySize);
    connect(shift_, &QPushButton::clicked, this, &OnScreenKeyboard::toggleShift);
    bottom->addWidget(shift_);
    letterRow(bottom, "ZXCVBNM");
    bottom->addWidget(addCharacterKey(QStringLiteral("cmdGrado"), QStringLiteral("°")));
    bottom->addWidget(addCharacterKey(QStringLiteral("cmdVirgola"), QStringLiteral(",")));
    bottom->addWidget(addCharacterKey(QStringLiteral("cmdPunto"), QStringLiteral(".")));
    bottom->addWidget(addCharacterKey(QStringLiteral("cmdApostrofo"), QStringLiteral("'")));

    QHBoxLayout* last = row();
    auto* clear = new QPushButton(QStringLiteral("\u2715"), this);
    clear->setObjectName(QStringLiteral("cmdCancella"));
    clear->setToolTip(QStringLiteral("Cancella il testo"));
    clear->setMinimumSize(kKeySize * 2, kKeySize);
    connect(clear, &QPushButton::clicked, this, [this] { setText(QString()); });
    last->addWidget(clear);
    // Without a caption to type, this key is recognised in typeKey() by its objectName, so the two
    // names must stay the same.
    QPushButton* space = addCharacterKey(QStringLiteral("cmdSpazio"), QString());
    space->setMinimumWidth(kKeySize * 8);
    last->addWidget(space, 1);
    auto* enter = new QPushButton(QStringLiteral("Invio"), this);
    enter->setObjectName(QStringLiteral("cmdInvio"));
    enter->setMinimumSize(kKeySize * 2, kKeySize);
    connect(enter, &QPushButton::clicked, this, &OnScreenKeyboard::confirm);
    last->addWidget(enter);

    // Every key is pressed by touch: none keeps the focus or answers Return by surprise.
    for (QPushButton* key : findChildren<QPushButton*>()) {
        // The loop finds the keys as children of the window and therefore has to come after the
        // last one is created.
        key->setFocusPolicy(Qt::NoFocus);
        key->setAutoDefault(false);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box_);
    layout->addLayout(keys);
}

QPushButton* OnScreenKeyboard::addCharacterKey(const QString& name, const QString& caption)
{
    auto* key = new QPushButton(caption, this);
    key->setObjectName(name);
    key->setMinimumSize(kKeySize, kKeySize);
    QFont font = key->font();
    font.setPointSize(13);
    key->setFont(font);
    // The key itself is captured, not its caption: "=" and the case of the letters are set after
    // this connection is made.
    connect(key, &QPushButton::clicked, this, [this, key] { typeKey(key); });
    return key;
}

QString OnScreenKeyboard::text() const { return box_->text(); }

void OnScreenKeyboard::setText(const QString& text) { box_->setText(text); }

void OnScreenKeyboard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    equals_->setText(QStringLiteral("="));
}

void OnScreenKeyboard::typeKey(const QPushButton* key)
{
    // The space bar types a blank that the trimming of the next key leaves in place.
    const QString typed = key->objectName() == QLatin1String("cmdSpazio") ? QString(kNoBreakSpace) : key->text();
    // With "AB" in the box, the space bar gives "AB" and a non-breaking blank; the trimming before
    // a following "C" removes ordinary blanks only, so the gap stays between the words.
    setText(withoutOuterBlanks(text()) + typed);
}

void OnScreenKeyboard::toggleShift()
{
    // The keys start as capitals with the lock off. The first press therefore changes only the
    // icon and the bold caption, and the second releases the lock and turns the letters small.
    shiftLocked_ = !shiftLocked_;
    shift_->setIcon(shiftLocked_ ? padlock() : QIcon());
    QFont font = shift_->font();
    font.setBold(shiftLocked_);
    shift_->setFont(font);
    for (QPushButton* key : letters_)
        key->setText(shiftLocked_ ? key->text().toUpper() : key->text().toLower());
}

void OnScreenKeyboard::backspace()
{
    QString current = text();
    // On an empty text chop() does nothing, so no test is needed.
    current.chop(1);
    setText(current);
}

void OnScreenKeyboard::confirm()
{
    QString result = text();
    // The replacement comes before the trimming, which knows only ordinary blanks: "AB" with a
    // typed blank at its end becomes "AB ", then "AB". Blanks at the start are kept, and an empty
    // box puts an empty text on the clipboard.
    result.replace(kNoBreakSpace, u' ');
    platform::services().setClipboardText(withoutTrailingBlanks(result));
    // Accepted only after the clipboard is set, because the caller takes true to mean that the
    // text is there.
    accept();
}

bool OnScreenKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    // A touch on the text writes it as a name: first letter capital, the rest small.
    if (watched == box_ && event->type() == QEvent::MouseButtonPress) {
        const QString current = text();
        // "rOSSA maior" becomes "Rossa maior": only the first letter of the whole text is a
        // capital, not that of each word.
        if (!current.isEmpty())
            setText(current.left(1).toUpper() + current.mid(1).toLower());
        // The press is used up here and does not reach the box.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool openOnScreenKeyboard(QWidget* parent)
{
    OnScreenKeyboard keyboard(parent);
    return keyboard.exec() == QDialog::Accepted;
}

bool isUserFocus(Qt::FocusReason reason)
{
    // Focus set by code, or given back when a window or popup closes, carries other reasons and
    // gives false.
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
           || reason == Qt::ShortcutFocusReason;
}

} // namespace windows
