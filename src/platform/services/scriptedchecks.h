#pragma once
// GoogleTest checks over ScriptedServices whose failures list what was shown.
// Header-only: only test programs include it.
#include "platform/services/scriptedservices.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define VARDELIO_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARDELIO_LEAK_CHECKER 1
#endif
#endif
#ifdef VARDELIO_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace platform::checks {

// Wrap the delivery of an event whose handler throws on purpose. The exception
// unwinds through Qt's frames, which are built without exception clean-up, so
// the objects those frames hold are never freed; the leak checker ignores what
// is allocated inside this scope. (In the application the error ends the process.)
class ThrowingThroughQt {
public:
#ifdef VARDELIO_LEAK_CHECKER
    ThrowingThroughQt() { __lsan_disable(); }
    ~ThrowingThroughQt() { __lsan_enable(); }
#else
    ThrowingThroughQt() {} // user-provided, so that an unused scope object draws no warning
    ~ThrowingThroughQt() {}
#endif
    ThrowingThroughQt(const ThrowingThroughQt&) = delete;
    ThrowingThroughQt& operator=(const ThrowingThroughQt&) = delete;
};

inline ::testing::AssertionResult noMessages(const ScriptedServices& services)
{
    if (services.messages().empty() && services.problems().isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected no message boxes, got:\n"
                                         << services.describe().toStdString();
}

inline ::testing::AssertionResult noProblems(const ScriptedServices& services)
{
    if (services.problems().isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << services.describe().toStdString();
}

// The last message box shown, field by field.
inline ::testing::AssertionResult lastMessageIs(const ScriptedServices& services, MessageIcon icon,
                                                MessageButtons buttons, const QString& title,
                                                const QString& text)
{
    if (services.messages().empty())
        return ::testing::AssertionFailure() << "no message box was shown; recorded:\n"
                                             << services.describe().toStdString();
    const ScriptedServices::Message& m = services.messages().back();
    if (m.icon == icon && m.buttons == buttons && m.title == title && m.text == text)
        return ::testing::AssertionSuccess();
    ScriptedServices::Message wanted{icon, buttons, title, text, m.answer, m.scripted};
    return ::testing::AssertionFailure() << "expected " << describe(wanted).toStdString() << "\n     got "
                                         << describe(m).toStdString();
}

} // namespace platform::checks
