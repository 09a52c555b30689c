/*
 * Holds the lookup tables for message boxes and the access point to the desktop services. The
 * tables are switches without a default, so a compiler that checks switches can point at an
 * enumerator left out. Access runs through one pointer, which setServices swaps and services()
 * reads at each call: a swap takes effect from the next call, while a reference obtained earlier
 * keeps pointing at the earlier object.
 */
#include "platform/services/services.h"

#include "platform/services/qtservices.h"

namespace platform {

QList<Answer> answersOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return {Answer::Ok};
    case MessageButtons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case MessageButtons::YesNo: return {Answer::Yes, Answer::No};
    case MessageButtons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case MessageButtons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case MessageButtons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case MessageButtons::OkReplace: return {Answer::Ok, Answer::Replace};
    }
    // Reached only by a value outside the enumerators; the list still has a first entry to serve
    // as default button.
    return {Answer::Ok};
}

QString toString(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QStringLiteral("none");
    case MessageIcon::Information: return QStringLiteral("information");
    case MessageIcon::Question: return QStringLiteral("question");
    case MessageIcon::Warning: return QStringLiteral("warning");
    case MessageIcon::Critical: return QStringLiteral("critical");
    }
    return {};
}

QString toString(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QStringLiteral("Ok");
    case MessageButtons::OkCancel: return QStringLiteral("OkCancel");
    case MessageButtons::YesNo: return QStringLiteral("YesNo");
    case MessageButtons::YesNoCancel: return QStringLiteral("YesNoCancel");
    case MessageButtons::RetryCancel: return QStringLiteral("RetryCancel");
    case MessageButtons::AbortRetryIgnore: return QStringLiteral("AbortRetryIgnore");
    case MessageButtons::OkReplace: return QStringLiteral("OkReplace");
    }
    return {};
}

QString toString(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QStringLiteral("Ok");
    case Answer::Cancel: return QStringLiteral("Cancel");
    case Answer::Yes: return QStringLiteral("Yes");
    case Answer::No: return QStringLiteral("No");
    case Answer::Retry: return QStringLiteral("Retry");
    case Answer::Abort: return QStringLiteral("Abort");
    case Answer::Ignore: return QStringLiteral("Ignore");
    case Answer::Replace: return QStringLiteral("Replace");
    }
    return {};
}

namespace {
// Not owned: an installed object must outlive its stay here. Null selects the real services.
Services* installed = nullptr;
}

Services& services()
{
    if (installed)
        return *installed;
    static QtServices real;
    return real;
}

Services* setServices(Services* replacement)
{
    // Handing back the old pointer lets scopes nest: with A and then B installed, ending B's scope
    // restores A.
    Services* previous = installed;
    installed = replacement;
    return previous;
}

} // namespace platform
