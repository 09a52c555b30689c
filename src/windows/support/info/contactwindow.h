#pragma once
#include <QDialog>
#include <QUrl>

namespace windows {

// The contact window "Contatto": the maintainer's name and contact address
// (settings of the build). A click on the address opens a new mail to it; the
// copy button puts it on the clipboard. Modal, on top, without a close box.
class ContactWindow : public QDialog {
    Q_OBJECT
public:
    explicit ContactWindow(QWidget* parent = nullptr);

    static QString maintainerName();
    static QString contactAddress();
    // mailto: with the subject "Programma Strimola".
    static QUrl mailUrl();
};

} // namespace windows
