#pragma once
#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <stdexcept>
#include <variant>

namespace platform {

// The small hand-over files of the application: named variables with typed
// values (text, number, date, logical). Written atomically (temporary file and
// rename), so a reader sees the old file or the new one, never a half.
class SavedVariables {
public:
    using Value = std::variant<QString, double, QDate, bool>;

    // Names compare case-insensitively; an empty name, or one holding a tab or a
    // line break, and a number that is not finite throw std::invalid_argument.
    void set(const QString& name, const Value& value);
    std::optional<Value> get(const QString& name) const;
    std::optional<QString> text(const QString& name) const;
    std::optional<double> number(const QString& name) const;
    std::optional<QDate> date(const QString& name) const;
    std::optional<bool> logical(const QString& name) const;
    bool isEmpty() const { return values_.empty(); }

    // Throws UnreadableFile when the file is missing, damaged or not in this form
    // (a file left by an older version is not).
    static SavedVariables read(const QString& path);
    void write(const QString& path) const; // throws std::runtime_error on failure

    class UnreadableFile : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

private:
    std::map<QString, Value> values_; // key: lower-case name
};

} // namespace platform
