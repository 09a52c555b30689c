#pragma once
// Drives the modal window that an action opens: the steps run once it is on
// screen, from inside its own event loop.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace windowtest {

struct ModalSteps {
    std::function<void(QWidget*)> steps;
    bool* ran = nullptr;
    int attempts = 0;
};

inline void pollForModal(const std::shared_ptr<ModalSteps>& state)
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (state->ran)
            *state->ran = true;
        state->steps(modal);
        return;
    }
    if (++state->attempts < 400)
        QTimer::singleShot(5, [state] { pollForModal(state); });
}

// Schedules steps for the next modal window to appear (waiting for it a
// little at a time); call before the action that opens it. ran, when given,
// tells whether the steps ran.
inline void whenModalOpens(std::function<void(QWidget*)> steps, bool* ran = nullptr)
{
    auto state = std::make_shared<ModalSteps>(ModalSteps{std::move(steps), ran});
    QTimer::singleShot(0, [state] { pollForModal(state); });
}

} // namespace windowtest
