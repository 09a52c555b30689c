/*
 * Measures the texts of the widgets visible in a window and collects those that need more pixels
 * than they have. clippedTexts() walks the widget tree and hands each widget to the check for its
 * kind; the checks share no state and append their findings to one vector. Sizes come from the
 * widget's own font and style, so the window must be shown and laid out before the call.
 * describe() turns the findings into text for a failure message, and an empty vector means that
 * nothing was found.
 */
#pragma once
// Finds the texts a window cuts: a caption, label, button, check box, group
// title, tab, combo box choice, grid header or list entry wider than the room
// its widget has, and a scroll area that must scroll sideways to show its page.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTextDocument>

namespace windowtest {

struct ClippedText {
    QString where; // the widget's objectName path, or its class
    QString text;
    // Pixels of width, except for a word-wrapped label, where both this and the room are heights.
    int needed;
    int room;
};

// Climbs from the widget towards its window, putting named ancestors in front, so a button "cmdOk"
// inside "page" reads "QPushButton page.cmdOk". Unnamed widgets and names that start with "qt_"
// are skipped, and the window itself is left out.
inline QString describeWidget(const QWidget* widget)
{
    QStringList path;
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            path.prepend(w->objectName());
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()), path.join(u'.'));
}

// The text as shown: without the access-key marks.
inline QString shownText(QString text)
{
    // Doubled marks stand for a real ampersand and are parked as \x01 before the single ones are
    // removed: "A && &B" becomes "A \x01 &B", then "A \x01 B", and finally "A & B".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    return text.replace(u'\x01', u'&');
}

// A text with line breaks needs the width of its longest line, not the sum of its lines. An empty
// text gives 0.
inline int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

inline void checkLabel(const QLabel* label, std::vector<ClippedText>& out)
{
    // The font metrics would measure the markup of a rich text as if its tags were shown, so such
    // labels are left out.
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
        return;
    const int room = label->contentsRect().width() - 2 * label->margin() - 2 * label->indent();
    // A wrapped label adapts to its width by adding lines, so what can be cut is its height. It is
    // judged by the height Qt computes for the present width and never reaches the one-line check
    // below.
    if (label->wordWrap()) {
        const int height = label->heightForWidth(label->width());
        if (height > label->height())
            out.push_back({describeWidget(label), label->text(), height, label->height()});
        return;
    }
    const int needed = widestLine(label->fontMetrics(), shownText(label->text()));
    if (needed > room)
        out.push_back({describeWidget(label), label->text(), needed, room});
}

// The size hint serves check boxes and other buttons, since it includes the indicator next to the
// text. Push buttons are measured again from their text.
inline void checkButton(const QAbstractButton* button, std::vector<ClippedText>& out)
{
    if (button->text().isEmpty())
        return;
    int needed = button->sizeHint().width();
    if (qobject_cast<const QPushButton*>(button)) {
        // The style's least width of a push button is no room the text needs.
        const QStyle* style = button->style();
        // Adds up text, style margin, a frame on both sides and, with an icon, its width plus a 4
        // pixel gap. A text of 60 with a margin of 6 and a frame of 1 needs 60 + 6 + 2 = 68.
        needed = widestLine(button->fontMetrics(), shownText(button->text()))
                 + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
                 + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button)
                 + (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
    }
    if (needed > button->width())
        out.push_back({describeWidget(button), button->text(), needed, button->width()});
}

// A text widget the parents cut at a side (a page wider than the panel that holds it).
inline void checkCutBySide(const QWidget* widget, const QString& text, std::vector<ClippedText>& out)
{
    // The visible region is already clipped by the parents, so a narrower bounding box shows that
    // part of the width is hidden. An empty region, as of a widget scrolled fully out of view, is
    // not reported.
    const QRect visible = widget->visibleRegion().boundingRect();
    if (!visible.isEmpty() && visible.width() < widget->width())
        out.push_back({describeWidget(widget), text + QStringLiteral(" <cut at a side>"), widget->width(),
                       visible.width()});
}

// A box that only shows a value (read only): its text is the window's to fit.
inline void checkShownValue(const QLineEdit* box, std::vector<ClippedText>& out)
{
    // A box the user can type in scrolls along with the cursor, so a long text there is not
    // counted as cut.
    if (!box->isReadOnly() || box->text().isEmpty())
        return;
    const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    const QMargins margins = box->textMargins();
    // A box 100 wide with a frame of 1 and no text margins has 100 - 2 - 4 = 94 pixels for its
    // value.
    const int room = box->width() - 2 * frame - 4 - margins.left() - margins.right();
    const int needed = box->fontMetrics().horizontalAdvance(box->text());
    if (needed > room)
        out.push_back({describeWidget(box), box->text(), needed, room});
}

inline void checkGroup(const QGroupBox* group, std::vector<ClippedText>& out)
{
    if (group->title().isEmpty())
        return;
    // The 16 pixels are a fixed allowance around the title: a title of 85 needs 101 and is
    // reported in a group 100 wide.
    const int needed = group->fontMetrics().horizontalAdvance(shownText(group->title())) + 16;
    if (needed > group->width())
        out.push_back({describeWidget(group), group->title(), needed, group->width()});
}

// The choice shown in the box, and every choice of its list, which opens as
// wide as the box or as its list asks.
inline void checkCombo(const QComboBox* combo, std::vector<ClippedText>& out)
{
    // Lets the style add the frame and the arrow to the bare text size, so the result can be
    // compared with the full width of the combo box.
    const auto boxNeeds = [combo](const QString& text) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.currentText = text;
        const QSize content(combo->fontMetrics().horizontalAdvance(text), combo->fontMetrics().height());
        return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, combo).width();
    };
    // Applies to a fixed choice; the text of an editable box is left out here, though its list is
    // still checked below.
    if (!combo->isEditable() && !combo->currentText().isEmpty() && boxNeeds(combo->currentText()) > combo->width())
        out.push_back({describeWidget(combo), combo->currentText(), boxNeeds(combo->currentText()), combo->width()});
    const QAbstractItemView* list = combo->view();
    // Takes off the list's frame and a vertical scroll bar, whether or not one is showing. A combo
    // box of 120 with a frame of 1 and a bar of 16 leaves 120 - 2 - 16 = 102.
    const int listRoom = std::max(combo->width(), list->minimumWidth()) - 2 * list->frameWidth()
                         - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    for (int i = 0; i < combo->count(); ++i) {
        const int needed = list->fontMetrics().horizontalAdvance(combo->itemText(i))
                           + 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 4;
        if (needed > listRoom) {
            out.push_back({describeWidget(combo), combo->itemText(i) + QStringLiteral(" <in its list>"), needed,
                           listRoom});
            // One entry that is too wide is enough to report the list; going on could fill the
            // message with its whole contents.
            return;
        }
    }
}

inline void checkTabs(const QTabBar* tabs, std::vector<ClippedText>& out)
{
    for (int i = 0; i < tabs->count(); ++i) {
        const QString text = shownText(tabs->tabText(i));
        const int needed = tabs->fontMetrics().horizontalAdvance(text)
                           + 2 * tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs) / 2;
        // Compares with the tab's actual rectangle, which may be narrower than the tab bar would
        // like.
        if (needed > tabs->tabRect(i).width())
            out.push_back({describeWidget(tabs), text, needed, tabs->tabRect(i).width()});
    }
}

inline void checkHeader(const QHeaderView* header, std::vector<ClippedText>& out)
{
    // Row headers are left out: the section texts read below are those of the horizontal
    // orientation.
    if (!header->isVisible() || !header->model() || header->orientation() != Qt::Horizontal)
        return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
            continue;
        const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
        if (text.isEmpty())
            continue;
        const QVariant font = header->model()->headerData(section, Qt::Horizontal, Qt::FontRole);
        // A model may give a column its own font, for example bold; measuring with the header's
        // font would then be wrong.
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : header->font());
        const int needed = widestLine(metrics, text) + 2 * margin;
        if (needed > header->sectionSize(section))
            out.push_back({describeWidget(header), text, needed, header->sectionSize(section)});
    }
}

inline void checkList(const QListView* list, std::vector<ClippedText>& out)
{
    // When a horizontal scroll bar is showing, the user can still reach the rest of a long entry.
    if (!list->model() || list->horizontalScrollBar()->isVisible())
        return;
    const int room = list->viewport()->width();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, list->modelColumn());
        // The delegate's size hint covers the entry with its margins, so nothing is added to it.
        // As with combo boxes, the first entry that is too wide ends the check.
        const int needed = list->sizeHintForIndex(index).width();
        if (needed > room) {
            out.push_back({describeWidget(list), index.data().toString(), needed, room});
            return;
        }
    }
}

inline void checkScrollArea(const QScrollArea* area, std::vector<ClippedText>& out)
{
    if (!area->widget() || area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return;
    // Takes the larger of the page's minimum and its present width, as a page may have been laid
    // out wider than its minimum.
    const int needed = std::max(area->widget()->minimumSizeHint().width(), area->widget()->width());
    const int room = area->viewport()->width();
    // Both conditions are needed: the page must be wider than the viewport, and the scroll bar
    // must really have a range to move in.
    if (needed > room && area->horizontalScrollBar()->maximum() > 0)
        out.push_back({describeWidget(area), QStringLiteral("<scrolls sideways>"), needed, room});
}

// Every text the window cuts among its widgets on screen now.
inline std::vector<ClippedText> clippedTexts(QWidget* window)
{
    std::vector<ClippedText> out;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren() returns descendants only, so the window itself is added; it may be a widget
    // that has to be checked too.
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisible() || w->width() <= 0)
            continue;
        // A widget takes at most one branch of this chain. The edit box or list directly inside a
        // combo box is left to the combo box's own check, otherwise it would be reported twice.
        if (const auto* label = qobject_cast<QLabel*>(w)) {
            checkLabel(label, out);
            if (!label->text().isEmpty())
                checkCutBySide(label, label->text(), out);
        } else if (const auto* button = qobject_cast<QAbstractButton*>(w)) {
            checkButton(button, out);
            if (!button->text().isEmpty())
                checkCutBySide(button, button->text(), out);
        }
        else if (const auto* combo = qobject_cast<QComboBox*>(w))
            checkCombo(combo, out);
        else if (const auto* box = qobject_cast<QLineEdit*>(w); box && !qobject_cast<const QComboBox*>(w->parentWidget()))
            checkShownValue(box, out);
        else if (const auto* tabs = qobject_cast<QTabBar*>(w))
            checkTabs(tabs, out);
        else if (const auto* header = qobject_cast<QHeaderView*>(w))
            checkHeader(header, out);
        else if (const auto* list = qobject_cast<QListView*>(w); list && !qobject_cast<const QComboBox*>(w->parentWidget()))
            checkList(list, out);
        // Stands outside the chain, like the scroll area check, so it does not depend on which
        // branch was taken above.
        if (const auto* group = qobject_cast<QGroupBox*>(w))
            checkGroup(group, out);
        if (const auto* area = qobject_cast<QScrollArea*>(w))
            checkScrollArea(area, out);
    }
    return out;
}

// Starts every finding on a new line, so the result can follow an assertion's own message; with no
// findings it is empty.
inline std::string describe(const std::vector<ClippedText>& clipped)
{
    std::string text;
    for (const ClippedText& c : clipped)
        text += "\n  " + c.where.toStdString() + " \"" + c.text.toStdString() + "\": needs " + std::to_string(c.needed)
                + " px, has " + std::to_string(c.room);
    return text;
}

} // namespace windowtest
