#pragma once
// Runs the windows with the real message boxes of the platform services on
// the offscreen platform and answers each box through its own widgets, as a
// user would: a mouse click on a button, or Return or Escape on the widget
// that has the focus. A real box, unlike a scripted one, takes the focus from
// the window under it (an open cell editor loses it), which is what these
// tests are for.
#include "platform/services/qtservices.h"
#include "platform/services/scriptedservices.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace windowtest {

enum class BoxAnswer { Click, Return, Escape };

inline const char* toString(BoxAnswer answer)
{
    switch (answer) {
    case BoxAnswer::Click: return "click";
    case BoxAnswer::Return: return "Return";
    case BoxAnswer::Escape: return "Escape";
    }
    return "?";
}

// A box as the user saw it.
struct ShownBox {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QStringList buttons;
};

// For its lifetime, the message boxes of the scripted services (the window's
// and, when installed, the process-wide ones) are real boxes, answered as told.
class RealBoxes {
public:
    // Click: the box's default button, or the one captioned `button` when given.
    RealBoxes(platform::ScriptedServices& services, BoxAnswer answer, QString button = {})
        : services_(services), answer_(answer), button_(std::move(button))
    {
        platform::QtServices::setDialogsAnsweredOffscreen(true);
        services_.showMessagesThrough(&real_);
        QObject::connect(&poll_, &QTimer::timeout, [this] { answerOpenBox(); });
        poll_.start(5);
    }
    ~RealBoxes()
    {
        poll_.stop();
        services_.showMessagesThrough(nullptr);
        platform::QtServices::setDialogsAnsweredOffscreen(false);
    }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

    // The boxes that came up, in order.
    const std::vector<ShownBox>& shown() const { return shown_; }
    void forget() { shown_.clear(); }

private:
    // A refusal that comes back without end would never let the test finish.
    static constexpr size_t kMostBoxes = 12;

    void answerOpenBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == answered_ || !box->isVisible())
            return;
        answered_ = box;
        QStringList captions;
        for (QAbstractButton* b : box->buttons())
            captions << b->text();
        shown_.push_back({box->icon(), box->windowTitle(), box->text(), captions});
        if (shown_.size() > kMostBoxes)
            qFatal("more than %d message boxes one after the other: the last said \"%s\"", int(kMostBoxes),
                   qPrintable(box->text()));
        switch (answer_) {
        case BoxAnswer::Click:
            QTest::mouseClick(buttonToClick(box), Qt::LeftButton);
            break;
        case BoxAnswer::Return:
        case BoxAnswer::Escape: {
            QWidget* focus = QApplication::focusWidget();
            QWidget* target = focus && box->isAncestorOf(focus) ? focus : box;
            QTest::keyClick(target, answer_ == BoxAnswer::Return ? Qt::Key_Return : Qt::Key_Escape);
            break;
        }
        }
    }

    QAbstractButton* buttonToClick(QMessageBox* box) const
    {
        if (!button_.isEmpty())
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button_)
                    return b;
        if (box->defaultButton())
            return box->defaultButton();
        return box->buttons().value(0);
    }

    platform::ScriptedServices& services_;
    BoxAnswer answer_;
    QString button_;
    platform::QtServices real_;
    QTimer poll_;
    QPointer<QMessageBox> answered_;
    std::vector<ShownBox> shown_;
};

} // namespace windowtest
