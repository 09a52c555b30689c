#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QWidget;

namespace windows {

// Texts that function keys type into a box while it has the focus, as if
// keyed: F2 "A vista" in the capture method, the user's collector in Legit.
// A text read when the key is pressed, so that it follows the last choice;
// an empty text types nothing.
class FunctionKeyTexts : public QObject {
    Q_OBJECT
public:
    using Text = std::function<QString()>;
    static FunctionKeyTexts* attach(QWidget* box, std::map<int, Text> texts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FunctionKeyTexts(QWidget* box, std::map<int, Text> texts);
    void type(const QString& text);

    QWidget* box_;
    std::map<int, Text> texts_;
};

} // namespace windows
