#pragma once
#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

namespace support {

// The file Vardelio.ini of the application folder (Qt's INI format): the
// state of the windows and choices the user made there, never collection
// data. A missing file gives the defaults; so does a damaged one, silently,
// and it is then left as it is: nothing is written over it.
class WindowState {
public:
    static constexpr const char* kFileName = "Vardelio.ini";

    explicit WindowState(const QString& appDir);
    ~WindowState();
    WindowState(const WindowState&) = delete;
    WindowState& operator=(const WindowState&) = delete;

    // Invalid when nothing is remembered under the key.
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);
    // Writes what was set since the last time; false when the file could not take it.
    bool save();
    bool damaged() const { return damaged_; }

private:
    std::unique_ptr<QSettings> settings_;
    bool damaged_ = false;
};

} // namespace support
