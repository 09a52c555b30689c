#pragma once
#include <QFrame>
#include <QStringList>

class QLabel;
class QPlainTextEdit;

namespace model {
class Checklist;
}
namespace platform {
class Services;
}

namespace windows {

// The taxonomy tips `tipform` (Italian) and `wtipform` (world): a borderless
// pop-up with the classification of the current row, which closes as soon
// as the user clicks anywhere outside it. It deletes itself when closed.
class TaxonomyTip : public QFrame {
    Q_OBJECT
public:
    // pointer: the global position of the click; left: the global x of the tip.
    TaxonomyTip(model::Checklist& checklist, const QPoint& pointer, int left, platform::Services& services,
                QWidget* parent);

    QLabel* heading() const { return heading_; }
    QPlainTextEdit* text() const { return text_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void openMenu(const QPoint& global);

    platform::Services& services_;
    bool italian_;
    QLabel* heading_;
    QPlainTextEdit* text_;
};

} // namespace windows
