#pragma once
#include <QFrame>

class QLabel;
class QLineEdit;

namespace windows {

// The converter `contCoord` from degrees, minutes and seconds to decimal
// degrees: six boxes, the hint, the error label and two buttons. Its error
// label is hidden again each time it is opened.
class CoordinateConverter : public QFrame {
    Q_OBJECT
public:
    explicit CoordinateConverter(QWidget* parent = nullptr);
    void open();

signals:
    void converted(double latitude, double longitude);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void convertTyped();

    QLineEdit* latDegrees_;
    QLineEdit* latMinutes_;
    QLineEdit* latSeconds_;
    QLineEdit* longDegrees_;
    QLineEdit* longMinutes_;
    QLineEdit* longSeconds_;
    QLabel* hint_;
    QLabel* error_;
};

} // namespace windows
