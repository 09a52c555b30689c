#include "data/shipped/datafolder.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    data::shipped::ensureDataFolder(QCoreApplication::applicationDirPath());
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vardelio (v." VARDELIO_VERSION " - Checklist italiana 12/2024) "));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
