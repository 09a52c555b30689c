#pragma once
#include <QString>
#include <exception>
#include <functional>
#include <optional>

namespace platform {

// Error numbers shown in the error log. Table-engine failures keep their
// dbf::ErrorCode numbers (1001-1014); ours start at 1101.
enum class ErrorNumber {
    AssertionFailed = 1101,    // a VARDELIO_ASSERT condition was false
    UnhandledException = 1102, // a std::exception escaped an event handler
    UnknownException = 1103,   // something that is not a std::exception escaped
    StartupFailed = 1104,      // a start-up step failed with a std::exception
};

// One error that no operation handled, as the error hook receives it.
struct ErrorReport {
    int number = 0;
    QString message;
    QString statement; // the failing statement, or what was being done
    QString procedure; // routine or window.control whose handler failed
    int line = 0;
    std::optional<QString> table; // passed only by start-up steps
};

using ErrorHook = std::function<void(const ErrorReport&)>;

// The hook that unhandled errors reach (windows::installErrhand() installs the
// error window). Returns the previous hook. Without one, errors are written to
// the debug output and the application is shut down.
ErrorHook installErrorHook(ErrorHook hook);
void reportError(const ErrorReport& report);

// The report for the exception being handled; call only inside a catch block.
// A dbf::TableError gives its own number, message and table.
ErrorReport reportForCurrentException(const QString& procedure, const QString& statement,
                                      ErrorNumber fallback = ErrorNumber::UnhandledException);

// Runs one start-up step; a failure reaches the hook with the table in use.
// Returns false when the step failed (the hook has then ended the application).
bool runStartupStep(const QString& procedure, const QString& table, const std::function<void()>& step);

// The shutdown path every exit takes. Start-up installs its handler; the
// default ends the event loop. The handler runs once until another is installed.
using ShutdownHandler = std::function<void()>;
ShutdownHandler setShutdownHandler(ShutdownHandler handler);
void shutdown();

// Thrown by VARDELIO_ASSERT. Deliberately not a std::exception, so that a local
// catch of std::exception around an operation cannot swallow a broken invariant;
// the event-handler net and runStartupStep report it.
class AssertionFailure {
public:
    explicit AssertionFailure(ErrorReport report) : report_(std::move(report)) {}
    const ErrorReport& report() const { return report_; }

private:
    ErrorReport report_;
};

[[noreturn]] void failAssertion(const char* condition, const char* file, const char* function, int line);

} // namespace platform

#define VARDELIO_ASSERT(condition)                                                   \
    do {                                                                             \
        if (!(condition))                                                            \
            ::platform::failAssertion(#condition, __FILE__, __func__, __LINE__);     \
    } while (false)
