#pragma once
#include <QDialog>

class QLabel;

namespace dbf {
class Table;
}

namespace windows {

// The about window: the user's name and town, the logo and the text of the
// splash, and the credit the map's licence asks for. Modal, always on top,
// without a title bar; "Chiudi" or Escape closes it.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // user: the open table `user`, read at every activation.
    explicit AboutWindow(const dbf::Table& user, QWidget* parent = nullptr);

    static QString mapCredit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const dbf::Table& user_;
    QLabel* name_;
    QLabel* town_;
};

} // namespace windows
