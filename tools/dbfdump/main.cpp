// vdbf: looks inside a table without the application.
//   vdbf csv TABLE.dbf [--deleted]   the rows as CSV (UTF-8)
//   vdbf struct TABLE.dbf            version, code page, record count, fields
//   vdbf export xls|csv TABLE.dbf OUT the table as the application exports it
//   vdbf export dwc APPFOLDER OUT.zip the collection as a Darwin Core Archive
#include "csvexport.h"
#include "structure.h"

#include "output/darwincore/darwincorearchive.h"
#include "output/export/tableexport.h"
#include "platform/atomicfile.h"
#include "platform/standardoutput.h"
#include "platform/dbf/table.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <exception>

namespace {

const char usage[] = "usage: vdbf csv TABLE.dbf [--deleted]\n"
                     "       vdbf struct TABLE.dbf\n";

// Returns the exit status as well, so that a caller can print and leave with one return statement.
int fail(const QString& message)
{
    std::fputs(qUtf8Printable(QStringLiteral("vdbf: ") + message + u'\n'), stderr);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before any output: CSV lines already end in CRLF, and a Windows stdout in text
    // mode would expand the LF again, giving CR CR LF.
    platform::useBinaryStandardOutput();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // A third word other than --deleted makes this false, so a mistyped option ends at the usage
    // text instead of being ignored.
    const bool csv = args.size() >= 2 && args[0] == u"csv"
                     && (args.size() == 2 || (args.size() == 3 && args[2] == u"--deleted"));
    const bool structure = args.size() == 2 && args[0] == u"struct";
    const bool exporting = args.size() == 4 && args[0] == u"export" && (args[1] == u"xls" || args[1] == u"csv");
    // Tested apart from the xls and csv exports because args[2] is here the application folder,
    // not a table; args[3] is the archive to write.
    if (args.size() == 4 && args[0] == u"export" && args[1] == u"dwc") {
        try {
            // With /opt/app as the folder, "comuni" opens /opt/app/Data/comuni.dbf; a table that
            // fails to open ends the command through the handlers below.
            const auto table = [&](const char* name) {
                return dbf::Table::open(QStringLiteral("%1/Data/%2.dbf").arg(args[2], QLatin1String(name)),
                                        dbf::OpenMode::ReadOnly);
            };
            // These pointers own the tables and stay in scope until the archive has been written.
            const auto collez = table("collez"), carabidae = table("carabidae"), comuni = table("comuni");
            const auto user = table("user");
            const output::CollectionSources sources =
                output::collectionSources(args[2], *collez, *carabidae, *comuni, *user, QDate::currentDate());
            const output::DarwinCoreArchive archive = output::writeDarwinCoreArchive(sources, args[3]);
            std::fputs(qUtf8Printable(output::darwinCoreSummary(archive) + u'\n'), stdout);
        } catch (const dbf::TableError& error) {
            return fail(error.message());
        } catch (const std::exception& error) {
            return fail(QString::fromLocal8Bit(error.what()));
        }
        return 0;
    }
    // Both export commands return before stdout is wrapped in a QFile below, since their data goes
    // to the file named last.
    if (exporting) {
        try {
            const auto table = dbf::Table::open(args[2], dbf::OpenMode::ReadOnly);
            output::exportTable(*table, args[3], args[1] == u"xls" ? output::ExportFormat::Xls
                                                                   : output::ExportFormat::Csv);
        } catch (const dbf::TableError& error) {
            return fail(error.message());
        } catch (const std::exception& error) {
            return fail(QString::fromLocal8Bit(error.what()));
        }
        return 0;
    }
    if (!csv && !structure) {
        std::fputs(usage, stderr);
        return 1;
    }

    // Wraps the C stream so that writeCsv gets a QIODevice; closing a QFile opened this way leaves
    // stdout itself open.
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write to standard output"));
    try {
        const auto table = dbf::Table::open(args[1], dbf::OpenMode::ReadOnly);
        // The argument test above lets a third argument through only if it is --deleted, so the
        // count alone tells whether deleted rows are wanted.
        if (csv)
            vdbf::writeCsv(*table, out, args.size() == 3);
        else
            out.write(vdbf::describeStructure(*table).toUtf8());
    } catch (const dbf::TableError& error) {
        // Sends out the rows written before the error, so that they are not still in the buffer
        // when the message appears.
        out.flush();
        return fail(error.message());
    } catch (const std::exception& error) {
        out.flush();
        return fail(QString::fromLocal8Bit(error.what()));
    }
    out.flush();
    return 0;
}
