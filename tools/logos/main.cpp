// splashlogos SVG_FOLDER OUTPUT_FOLDER: renders the two logos of the splash and About
// windows to PNG at twice their size on screen, so that the program shows
// them without an SVG renderer of its own.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: splashlogos CARTELLA_SVG CARTELLA\n");
        return 2;
    }
    const QDir in(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    struct Logo {
        const char* name;
        QSize size;
    };
    for (const Logo& logo : {Logo{"beetle", {240, 320}}, Logo{"wordmark", {520, 140}}}) {
        const QString source = in.filePath(QStringLiteral("%1.svg").arg(QLatin1String(logo.name)));
        QSvgRenderer renderer(source);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "%s: SVG non valido\n", qPrintable(source));
            return 1;
        }
        QImage image(logo.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            renderer.render(&painter);
        }
        const QString target = out.filePath(QStringLiteral("%1.png").arg(QLatin1String(logo.name)));
        if (!image.save(target)) {
            std::fprintf(stderr, "%s: impossibile scrivere il file\n", qPrintable(target));
            return 1;
        }
    }
    return 0;
}
