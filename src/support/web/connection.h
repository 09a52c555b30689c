#pragma once
#include <QDeadlineTimer>
#include <QString>

namespace support::web {

// True when the system reports a connection to the internet (Qt's network
// information; when no backend can tell, a request to the product site
// decides). Otherwise shows "Connessione Internet mancante!" and returns false.
bool checkinternetconnection();
// The same within a longer step: the site is asked only until the deadline.
bool checkinternetconnection(QDeadlineTimer deadline);

} // namespace support::web
