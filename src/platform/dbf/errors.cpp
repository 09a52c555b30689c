/*
 * Fills the engine's exception and tells from its saved errno whether a full disk or, where EDQUOT
 * exists, a used-up quota caused it.
 */
#include "errors.h"

#include <cerrno>

namespace dbf {

TableError::TableError(ErrorCode code, const QString& table, const QString& message, int systemError)
    : std::runtime_error(message.toStdString()), code_(code), table_(table), message_(message),
      systemError_(systemError)
{
}

bool TableError::outOfSpace() const
{
#ifdef EDQUOT
    if (systemError_ == EDQUOT)
        return true;
#endif
    return systemError_ == ENOSPC;
}

} // namespace dbf
