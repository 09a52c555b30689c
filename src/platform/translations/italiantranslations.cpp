#include "platform/translations/italiantranslations.h"

#include <QCoreApplication>
#include <QTranslator>

// Resources of a static library must be registered by name, outside any namespace.
static void registerQtTranslations() { Q_INIT_RESOURCE(qttranslations); }

namespace platform {

QTranslator* installItalianTranslations()
{
    registerQtTranslations();
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/qttranslations/qtbase_it.qm"))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace platform
