/*
 * Holds in memory a picture of the running application, filled through setters and read back
 * through getters. Table and variable names are matched without regard to case, setting names
 * exactly. The constructor runs clear(), so construction and reset give the same state, and
 * errorContext() hands out one shared object.
 */
#include "platform/services/errorcontext.h"

#include <algorithm>

namespace platform {

ErrorContext::ErrorContext() { clear(); }

void ErrorContext::tableOpened(const QString& name, const QString& file, const QString& ordering)
{
    // Closing first keeps one entry per name. It also empties currentTable_ if it named this
    // table, so call setCurrentTable() after tableOpened().
    tableClosed(name);
    // The struct's order is name, ordering, file, unlike the parameters; with QString throughout,
    // a swap would still compile.
    tables_.push_back({name, ordering, file});
}

void ErrorContext::tableClosed(const QString& name)
{
    std::erase_if(tables_, [&](const OpenTable& t) { return t.name.compare(name, Qt::CaseInsensitive) == 0; });
    if (currentTable_.compare(name, Qt::CaseInsensitive) == 0)
        currentTable_.clear();
}

void ErrorContext::setOrdering(const QString& table, const QString& ordering)
{
    for (OpenTable& t : tables_)
        if (t.name.compare(table, Qt::CaseInsensitive) == 0)
            t.ordering = ordering;
}

void ErrorContext::setCurrentTable(const QString& name) { currentTable_ = name; }

void ErrorContext::setVariable(const QString& name, const QString& value) { variables_[name.toLower()] = value; }

void ErrorContext::removeVariable(const QString& name) { variables_.erase(name.toLower()); }

QString ErrorContext::variable(const QString& name) const
{
    const auto found = variables_.find(name.toLower());
    return found == variables_.end() ? QString() : found->second;
}

void ErrorContext::setSetting(const QString& name, const QString& value) { settings_[name] = value; }

void ErrorContext::abortPrinting()
{
    // The slot is emptied before the call, so a registered callback runs at most once, even if it
    // calls back in here.
    if (auto abort = std::exchange(printAbort_, nullptr))
        abort();
}

void ErrorContext::clear()
{
    tables_.clear();
    currentTable_.clear();
    variables_.clear();
    lastKey_.clear();
    printAbort_ = nullptr;
    settings_ = {
        {QStringLiteral("date"), QStringLiteral("gg/mm/aa")},
        {QStringLiteral("apertura tabelle"), QStringLiteral("esclusiva")},
        {QStringLiteral("righe cancellate"), QStringLiteral("invisibili")},
        {QStringLiteral("tasto Esc"), QStringLiteral("non interrompe")},
        {QStringLiteral("percorso di ricerca"), QStringLiteral("cartella dell'applicazione; Data; TEMP; Liste")},
    };
}

ErrorContext& errorContext()
{
    static ErrorContext context;
    return context;
}

} // namespace platform
