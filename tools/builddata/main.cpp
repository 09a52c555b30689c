// Builds the tables and the map that ship with the application:
//   builddata --comuni FILE --countries FILE --country-names FILE --country-short-names FILE
//             --cattura FILE
//             --map FILE --demo DIR --out DIR
// and writes DIR/Data/*.dbf (+ .fpt), DIR/images/italy.svg and DIR/shipped.qrc,
// the resource list that embeds both in the executable.
#include "checklists.h"
#include "failure.h"
#include "lookups.h"
#include "map.h"


#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextStream>
#include <cstdio>

namespace {

using builddata::BuildFailure;

// Reads the command line as pairs of --name and value. Each listed name is required and no other
// is accepted; a repeated option keeps its last value.
QHash<QString, QString> parseArguments(int argc, char** argv)
{
    static const QStringList names{"comuni", "countries", "country-names", "country-short-names", "cattura", "map", "demo", "out"};
    QHash<QString, QString> arguments;
    for (int i = 1; i < argc; i += 2) {
        const QString name = QString::fromLocal8Bit(argv[i]).mid(2);
        // The last test catches an option at the end of the line without a value, before argv[i +
        // 1] is read below.
        if (!QString::fromLocal8Bit(argv[i]).startsWith(u"--") || !names.contains(name) || i + 1 >= argc)
            throw BuildFailure(QStringLiteral("argomento non valido: %1").arg(QString::fromLocal8Bit(argv[i])));
        arguments.insert(name, QString::fromLocal8Bit(argv[i + 1]));
    }
    for (const QString& name : names) {
        if (!arguments.contains(name))
            throw BuildFailure(QStringLiteral("manca --%1").arg(name));
    }
    return arguments;
}

// Deletes the folder with all its contents and creates it again, so that a file left from an
// earlier run cannot slip into the resource list. Missing parent folders are created too.
QString freshFolder(const QString& path)
{
    QDir folder(path);
    if ((folder.exists() && !folder.removeRecursively()) || !QDir().mkpath(path))
        throw BuildFailure(QStringLiteral("%1: impossibile preparare la cartella").arg(path));
    return path;
}

// Resources under /shipped: Data/<file> and images/<file>, as ensureDataFolder reads them.
void writeResourceList(const QString& outDir)
{
    QFile qrc(QDir(outDir).filePath(QStringLiteral("shipped.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw BuildFailure(QStringLiteral("%1: impossibile scrivere il file").arg(qrc.fileName()));
    QTextStream out(&qrc);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/shipped\">\n";
    // The paths are written relative to shipped.qrc, which lies beside the two folders.
    for (const QString& folder : {QStringLiteral("Data"), QStringLiteral("images")}) {
        // Listing the disk picks up a new table or its .fpt without a change here, and sorting by
        // name keeps the order the same from run to run.
        QStringList files = QDir(QDir(outDir).filePath(folder)).entryList(QDir::Files, QDir::Name);
        for (const QString& file : files)
            out << "  <file>" << folder << '/' << file << "</file>\n";
    }
    out << "</qresource>\n</RCC>\n";
    if (out.status() != QTextStream::Ok || !qrc.flush())
        throw BuildFailure(QStringLiteral("%1: scrittura non riuscita").arg(qrc.fileName()));
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const QHash<QString, QString> arguments = parseArguments(argc, argv);
        const QString out = arguments.value("out");
        // Only these two subfolders are emptied; anything else in the output folder stays. Both
        // must exist before the builders write into them.
        const QString dataDir = freshFolder(QDir(out).filePath(QStringLiteral("Data")));
        const QString imagesDir = freshFolder(QDir(out).filePath(QStringLiteral("images")));

        builddata::buildComuniAndProvince(dataDir, arguments.value("comuni"));
        builddata::buildStati(dataDir, arguments.value("countries"), arguments.value("country-names"),
                              arguments.value("country-short-names"));
        builddata::buildCattura(dataDir, arguments.value("cattura"));
        builddata::buildUser(dataDir);
        builddata::buildDemoTables(dataDir, arguments.value("demo"));
        builddata::buildMap(imagesDir, arguments.value("map"));
        // Has to come last, as it lists the files the builders have left in the two folders.
        writeResourceList(out);
    } catch (const std::exception& failure) {
        // BuildFailure is a std::runtime_error, so this handler covers it along with other
        // standard exceptions. Files already written remain, and exit code 1 tells the caller not
        // to use them.
        std::fprintf(stderr, "builddata: %s\n", failure.what());
        return 1;
    }
    return 0;
}
