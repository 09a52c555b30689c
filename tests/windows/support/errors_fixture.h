/*
 * Gives the error window tests a fixed clock, a temporary folder for the error files and a counter
 * in place of the real shutdown. SetUp redirects the program's global settings and TearDown puts
 * them back, so tests do not affect one another. whenWindowOpens must be called before the code
 * that opens the window, since that code blocks in a modal loop.
 */
#pragma once
#include "platform/services/errorcontext.h"
#include "platform/services/errorhook.h"
#include "platform/services/scriptedservices.h"
#include "windows/support/errors/errhand.h"
#include "windows/support/errors/werrori.h"
#include "testkit/tempdir.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Scripted services, a scratch application folder and a recorded shutdown path.
class ErrorWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        windows::setErrorFolder(folder.path());
        // Installing a handler returns the one before it, kept for TearDown.
        previousShutdown_ = platform::setShutdownHandler([this] { ++shutdowns; });
        services.setNow(QDateTime(QDate(2024, 12, 10), QTime(9, 15, 30)));
    }
    void TearDown() override
    {
        platform::setShutdownHandler(previousShutdown_);
        windows::setErrorFolder(QString());
        platform::errorContext().clear();
    }

    // Acts on the error window once its modal loop runs; closes it if the action did not.
    static void whenWindowOpens(std::function<void(windows::WErrori&)> act)
    {
        // A zero timer fires once an event loop runs, here the window's own. The action is
        // captured by value because this function has returned by then.
        QTimer::singleShot(0, [act] {
            auto* window = qobject_cast<windows::WErrori*>(QApplication::activeModalWidget());
            if (!window) {
                ADD_FAILURE() << "the error window is not the active modal window";
                // Without this, an error window that is open but not active would keep its loop,
                // and the test, waiting.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* found = qobject_cast<windows::WErrori*>(w))
                        found->reject();
                return;
            }
            act(*window);
            if (window->isVisible()) {
                ADD_FAILURE() << "the error window stayed open";
                window->reject();
            }
        });
    }

    // A file that cannot be opened reads as empty, so the caller's comparison fails instead of the
    // read.
    QByteArray read(const QString& name) const
    {
        QFile file(folder.file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    testkit::TempDir folder;
    platform::ScriptedServices services;
    int shutdowns = 0;

private:
    platform::ShutdownHandler previousShutdown_;
};

// Only number and message vary; the fixed statement, procedure and line are what the tests look
// for in the files and the window. The table is left unset.
inline platform::ErrorReport sampleReport(int number, const QString& message)
{
    platform::ErrorReport r;
    r.number = number;
    r.message = message;
    r.statement = "tabella.scrivi(riga)";
    r.procedure = "CHECKLIST.grdCheck";
    r.line = 42;
    return r;
}
