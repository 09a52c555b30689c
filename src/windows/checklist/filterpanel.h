#pragma once
#include <QHash>
#include <QWidget>
#include <functional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QToolButton;

namespace platform {
class Services;
}

namespace model {
class Checklist;
}

namespace windows {

// What the Italian and the world filter panels (`Container1` of the side
// panel's pages) share: the family, subfamily, genus and subgenus cascade,
// the search text with its reset button, and the refusal of the subgenus
// box while no genus is chosen. A change that needs a new list emits
// filtersChanged(); the main window then rebuilds.

class FilterPanel : public QWidget {
    Q_OBJECT
public:
    QComboBox* familyBox() const { return family_; }
    QComboBox* subfamilyBox() const { return subfamily_; }
    QComboBox* genusBox() const { return genus_; }
    QComboBox* subgenusBox() const { return subgenus_; }
    QLineEdit* textBox() const { return text_; }

    // The family list again, keeping the family chosen while it is still offered.
    void refillFamilies();
    // All four lists again from the current choices.
    void refreshAll();

signals:
    void filtersChanged();

protected:
    FilterPanel(platform::Services& services, QWidget* parent);

    // Builds the cascade; lines are the visible lines of each drop-down list.
    void buildCascade(const int lines[4], const QString& textToolTip);
    QGridLayout* grid() const { return grid_; }
    int nextGridRow() const;
    QToolButton* makeCloseButton(const QString& name, const QString& toolTip);

    // The filter lists of the side (blank entry first) and the choices.
    virtual QStringList families() = 0;
    virtual QStringList subfamilies() = 0;
    virtual QStringList genera() = 0;
    virtual QStringList subgenera() = 0;
    // The checklist whose choices the panel sets.
    virtual model::Checklist& checklist() = 0;

    // Runs apply on the user's choice in box. In tablet mode a choice made with
    // the keys waits until it is confirmed (Enter, or the box is left), so that
    // the list is not rebuilt at every keystroke; one chosen in the popup is
    // confirmed by the choosing.
    void onChoice(QComboBox* box, std::function<void()> apply);

    // Fills a box; the entry equal to keep stays current, else the first.
    static void fill(QComboBox* box, const QStringList& entries, const QString& keep = QString());

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Tablet mode: the box opens the on-screen keyboard when the user gives it
    // the focus, and runs paste (when given) once a text has been confirmed.
    void openKeyboardOnFocus(QWidget* box, std::function<void()> paste);
    // The paste actions of the cascade: the clipboard text, first letter
    // capital and the rest small (the clipboard keeps it so), chosen in the box.
    void pasteIntoCascade(QComboBox* box);
    void pasteIntoText();

    platform::Services& services_;

private:
    bool subgenusOpen() const; // a genus is chosen
    void showSubgenusRefusal();
    void onFocusChanged(QWidget* old, QWidget* now);
    void chooseInCascade(QComboBox* box);
    void confirmPendingChoice();
    // The tablet-mode handling of onChoice; true when the event is used up.
    bool filterChoiceEvent(QComboBox* box, QEvent* event);

    QHash<QWidget*, std::function<void()>> keyboardBoxes_;
    bool textPending_ = false; // typed in tablet mode, the list waits for the box to be left
    QHash<QComboBox*, std::function<void()>> choiceActions_;
    QComboBox* keyChoosing_ = nullptr; // a key press is being handled by this box
    QComboBox* pendingChoice_ = nullptr; // chosen with the keys in tablet mode, not yet confirmed

    QGridLayout* grid_;
    QComboBox* family_ = nullptr;
    QComboBox* subfamily_ = nullptr;
    QComboBox* genus_ = nullptr;
    QComboBox* subgenus_ = nullptr;
    QLineEdit* text_ = nullptr;
    QToolButton* reset_ = nullptr;
    bool refusedByFocus_ = false; // the press that gave the focus was answered already
    Qt::FocusReason focusReason_ = Qt::OtherFocusReason; // of the box's last focus
};

} // namespace windows
