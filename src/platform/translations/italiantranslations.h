#pragma once

class QTranslator;

namespace platform {

// Installs Qt's own Italian translations, carried in the executable, so that
// the dialogs Qt draws (print preview, print set-up, file choice, standard
// buttons) speak the program's language whatever the machine has installed.
// Call once the application object exists and before any window is made.
// The installed translator, owned by the application; nullptr when the
// carried translations cannot be read.
QTranslator* installItalianTranslations();

} // namespace platform
