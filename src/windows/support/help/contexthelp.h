#pragma once
#include <QObject>

namespace windows {

// F1 anywhere opens, in the help window, the page of the topic nearest to
// the focus. Windows and controls may carry
// their help topic in the property "helpTopic"; the nearest one to the focus
// is what F1 asks for. In a grid (an item view) the current cell may carry its
// own topic, given by the model under kTopicRole, before the grid's.
class ContextHelp : public QObject {
    Q_OBJECT
public:
    explicit ContextHelp(QObject* parent = nullptr);

    static constexpr const char* kTopicProperty = "helpTopic";
    static constexpr int kTopicRole = Qt::UserRole + 0x4850; // "HP"

    // Topic of the widget with the focus, of the current cell of the grid it
    // is (or edits a cell) in, or of its nearest ancestor with one; 0 when none.
    static int topicFor(const QObject* widget);
    // Opens the page of the topic in the help window.
    void open(int topic);
    int lastTopic() const { return lastTopic_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int lastTopic_ = 0;
};

} // namespace windows
