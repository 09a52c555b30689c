#pragma once
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace windows {

// The help window `frmGuida`: the carried help pages in a browser of the
// program, with the index, back and forward, and a search of every page.
// There is one, opened modeless at the page asked for; from inside a modal
// window it stays usable beside it. Links to the web go to the shell.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Shows the one help window (made at the first call) at the page of the
    // topic, in front; the index for topic 0 or a topic without a page.
    static HelpWindow* open(int topic);
    // The help window, nullptr before the first open.
    static HelpWindow* current();

    QUrl page() const;
    void showTopic(int topic);
    void search(const QString& words);

private:
    HelpWindow();
    void follow(const QUrl& link);
    void pageShown(const QUrl& page);

    QTextBrowser* browser_;
    QPushButton* back_;
    QPushButton* forward_;
    QLineEdit* words_;
    QString highlight_;
};

} // namespace windows
