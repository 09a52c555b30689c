/*
 * Turns exceptions into ErrorReport values and passes them to one process-wide hook, or logs them
 * and shuts down when no hook is installed. runStartupStep() catches what a step throws, lets
 * reportForCurrentException() classify it and hands the result to reportError(). The hook and the
 * shutdown state live in function-local statics, built on first use.
 */
#include "platform/services/errorhook.h"

#include "platform/dbf/errors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtDebug>

namespace platform {

namespace {

ErrorHook& currentHook()
{
    static ErrorHook hook;
    return hook;
}

struct Shutdown {
    ShutdownHandler handler;
    bool done = false;
};

Shutdown& shutdownState()
{
    static Shutdown state;
    return state;
}

} // namespace

ErrorHook installErrorHook(ErrorHook hook)
{
    return std::exchange(currentHook(), std::move(hook));
}

void reportError(const ErrorReport& report)
{
    if (currentHook()) {
        currentHook()(report);
        return;
    }
    qCritical().noquote() << "Errore" << report.number << report.message << "in" << report.procedure
                          << "linea" << report.line << ":" << report.statement;
    shutdown();
}

ErrorReport reportForCurrentException(const QString& procedure, const QString& statement,
                                      ErrorNumber fallback)
{
    ErrorReport report;
    report.procedure = procedure;
    report.statement = statement;
    try {
        // Rethrows the exception being handled so that the clauses below can sort it by type; with
        // none active, a bare throw ends in std::terminate.
        throw;
    } catch (const AssertionFailure& failure) {
        // Replaces the whole report, so the procedure and statement recorded by the assertion win
        // over the arguments.
        report = failure.report();
    } catch (const dbf::TableError& error) {
        report.number = int(error.code());
        report.message = error.message();
        if (!error.table().isEmpty())
            report.table = error.table();
    } catch (const std::exception& error) {
        report.number = int(fallback);
        report.message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        report.number = int(ErrorNumber::UnknownException);
        report.message = QStringLiteral("Eccezione sconosciuta");
    }
    return report;
}

// A step on table "X" that throws std::runtime_error is reported as 1104 with table "X"; a
// dbf::TableError that names a table keeps its own number and table.
bool runStartupStep(const QString& procedure, const QString& table, const std::function<void()>& step)
{
    std::optional<ErrorReport> failure;
    try {
        step();
    } catch (...) {
        failure = reportForCurrentException(procedure, procedure, ErrorNumber::StartupFailed);
    }
    if (!failure)
        return true;
    // The step names the table it works on; an engine error names the exact one.
    if (!failure->table && !table.isEmpty())
        failure->table = table;
    reportError(*failure); // outside the catch: the window runs its own event loop
    return false;
}

ShutdownHandler setShutdownHandler(ShutdownHandler handler)
{
    Shutdown& state = shutdownState();
    state.done = false;
    return std::exchange(state.handler, std::move(handler));
}

void shutdown()
{
    Shutdown& state = shutdownState();
    if (state.done)
        return;
    // Set before the handler runs, so a shutdown() reached from inside it returns at once instead
    // of recursing.
    state.done = true;
    if (state.handler)
        state.handler();
    else
        QCoreApplication::exit(0);
}

void failAssertion(const char* condition, const char* file, const char* function, int line)
{
    // VARDELIO_ASSERT(n > 0) in load() of src/a.cpp gives the message "Condizione non verificata:
    // n > 0" and the procedure "load (a.cpp)".
    ErrorReport report;
    report.number = int(ErrorNumber::AssertionFailed);
    report.message = QStringLiteral("Condizione non verificata: %1").arg(QLatin1String(condition));
    report.statement = QStringLiteral("VARDELIO_ASSERT(%1)").arg(QLatin1String(condition));
    report.procedure = QStringLiteral("%1 (%2)").arg(QLatin1String(function),
                                                     QFileInfo(QString::fromLocal8Bit(file)).fileName());
    report.line = line;
    throw AssertionFailure(std::move(report));
}

} // namespace platform
