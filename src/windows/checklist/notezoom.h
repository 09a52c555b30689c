#pragma once
#include <QDialog>

class QPlainTextEdit;

namespace model {
class Checklist;
}
namespace platform {
class Services;
}

namespace windows {

// The note zoom `notezoom`: the note of one taxon (found by its key in the
// checklist) in a larger box. Every close, by "Chiudi" or by the close box,
// writes the text as the taxon's note; a text the table cannot hold is
// refused with a message and the window stays open with it.
class NoteZoom : public QDialog {
    Q_OBJECT
public:
    NoteZoom(model::Checklist& checklist, qint64 key, platform::Services& services, QWidget* parent = nullptr);

    QPlainTextEdit* box() const { return box_; }
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool write();

    model::Checklist& checklist_;
    qint64 key_;
    platform::Services& services_;
    QPlainTextEdit* box_;
};

} // namespace windows
