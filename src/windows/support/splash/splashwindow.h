#pragma once
#include <QTimer>
#include <QWidget>
#include <optional>

class QLabel;

namespace windows {

// The two logo pictures, as labels named name.
enum class LogoPicture { Beetle, Wordmark };
QLabel* logoPicture(QWidget* parent, const QString& name, LogoPicture which);

// The splash window shown at start: the user's name and town, the logos and
// the about text. It closes after its interval or at a click anywhere on it.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // name and town come from the row of table `user`; absent when the table
    // file does not exist. Both become the process-wide `who` and `where`.
    SplashWindow(const std::optional<QString>& name, const std::optional<QString>& town,
                 int intervalMs = 2500, QWidget* parent = nullptr);

    QString who() const;
    QString where() const;

    // Shows the window and waits for events until it closes.
    void showAndWait();

signals:
    void closed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* name_;
    QLabel* town_;
    QTimer timer_;
};

} // namespace windows
