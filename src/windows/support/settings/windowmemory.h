#pragma once
#include <QObject>
#include <QSet>
#include <memory>

class QWidget;

namespace support {
class WindowState;
}

namespace windows {

// Keeps, across starts, the size of every window the user can resize, the
// splits of its splitters and the column widths the user gave its grids
// (support::WindowState, the file Vardelio.ini): each window gets them back
// when it is shown and gives them when it is hidden, by its objectName.
class WindowMemory : public QObject {
    Q_OBJECT
public:
    explicit WindowMemory(const QString& appDir, QObject* parent = nullptr);
    ~WindowMemory() override;

    // Whether the window got a remembered size when it was last shown.
    bool sizeRestored(const QWidget* window) const { return restored_.contains(window); }
    void remember(QWidget* window);
    void restore(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<support::WindowState> state_;
    QSet<const QWidget*> restored_;
};

} // namespace windows
