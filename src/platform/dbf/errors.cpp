/*
 * Keeps the message as a QString too, beside the base class's byte string.
 */
#include "errors.h"

namespace dbf {

TableError::TableError(ErrorCode code, const QString& table, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), table_(table), message_(message)
{
}

} // namespace dbf
