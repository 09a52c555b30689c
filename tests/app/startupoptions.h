#pragma once
// Start-up options for tests: a short splash, no single-instance guard, and a
// plain widget in place of the main window.
#include "app/startup.h"
#include "data/opentables.h"

#include <QWidget>
#include <memory>

namespace apptest {

inline app::Startup::Options quietStartup(const QString& appDir)
{
    app::Startup::Options options;
    options.appDir = appDir;
    options.splashIntervalMs = 1;
    options.useSingleInstanceGuard = false;
    options.makeMainWindow = [](const QString& caption, data::OpenTables&) {
        auto window = std::make_unique<QWidget>();
        window->setWindowTitle(caption);
        return window;
    };
    return options;
}

} // namespace apptest
