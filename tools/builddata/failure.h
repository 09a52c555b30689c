#pragma once
#include <QString>
#include <stdexcept>

namespace builddata {

// Any reason for which the shipped data cannot be built; the build stops.
class BuildFailure : public std::runtime_error {
public:
    explicit BuildFailure(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

} // namespace builddata
