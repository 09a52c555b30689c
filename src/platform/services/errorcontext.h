#pragma once
#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace platform {

// What the error listings show about the running application: the open tables
// with their orderings, the current table, the settings in force and the
// process-wide variables. Start-up and the main window keep it up to date;
// nothing secret belongs here, since it is written to files meant to be mailed.
class ErrorContext {
public:
    struct OpenTable {
        QString name;
        QString ordering; // name of the current index tag; empty when in natural order
        QString file;     // path of the table file, when known
    };

    ErrorContext();

    void tableOpened(const QString& name, const QString& file = QString(), const QString& ordering = QString());
    void tableClosed(const QString& name);
    void setOrdering(const QString& table, const QString& ordering);
    void setCurrentTable(const QString& name);
    const std::vector<OpenTable>& openTables() const { return tables_; }
    QString currentTable() const { return currentTable_; }

    // Process-wide variables, e.g. `who`, `where`, `PTablet`; names compare case-blind.
    void setVariable(const QString& name, const QString& value);
    void removeVariable(const QString& name);
    QString variable(const QString& name) const;
    const std::map<QString, QString>& variables() const { return variables_; } // key: lower case

    // Settings in force; seeded with those the process fixes at start.
    void setSetting(const QString& name, const QString& value);
    const std::map<QString, QString>& settings() const { return settings_; }

    void setLastKey(const QString& key) { lastKey_ = key; }
    QString lastKey() const { return lastKey_; }

    // A print job registers how to stop it, so that the error window can keep
    // the log away from the printer.
    void setPrintAbort(std::function<void()> abort) { printAbort_ = std::move(abort); }
    void abortPrinting();

    void clear(); // back to the state at construction

private:
    std::vector<OpenTable> tables_;
    QString currentTable_;
    std::map<QString, QString> variables_;
    std::map<QString, QString> settings_;
    QString lastKey_;
    std::function<void()> printAbort_;
};

ErrorContext& errorContext();

} // namespace platform
