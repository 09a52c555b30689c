// gendata: writes deterministic test tables (world checklist, Italian
// checklist, specimen lots) for tests, benchmarks and demonstrations.
#include "data/generator/generator.h"
#include "platform/dbf/errors.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using data::generator::Options;

const char* const kUsage =
    "uso: gendata --world N --italian N --lots N --seed S --out CARTELLA [opzioni]\n"
    "  --old-no-idcarab        carabidae senza idcarab\n"
    "  --old-text-idcarab      idcarab di tipo carattere\n"
    "  --old-no-idwcarab       wcarabidae senza idwcarab\n"
    "  --old-narrow            posiz, subsp, famiglia, taxon, data piu' stretti\n"
    "  --old-missing-columns   senza waiting, tribu, synonim\n"
    "  --old-collez-no-posiz   collez senza posiz\n"
    "  --old-collez-no-ordine  collez senza ordine\n"
    "  --old-collez-no-uuid    collez senza uuid\n"
    "  --old-docum             percorsi in docum, senza allegati e pivot\n"
    "  --old-all               tutte le opzioni --old- (idcarab assente)\n"
    "  --duplicates            lista mondiale con i duplicati, senza NODUPL\n"
    "  --app                   CARTELLA e' la cartella del programma: le tabelle in Data,\n"
    "                          con le tabelle di consultazione e user vuote\n"
    "  --many-families         coleotteri di piu' famiglie (come i benchmark)\n"
    "  --deleted QUOTA         quota di righe mondiali cancellate (0..1)\n";

// For mistakes on the command line: status 2 tells them from a table error during generation,
// which ends with 1.
int fail(const QString& message)
{
    std::fprintf(stderr, "gendata: %s\n%s", qPrintable(message), kUsage);
    return 2;
}

} // namespace

// Reads the whole command line into options before anything is generated, so a wrong argument
// stops the program with no table written.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();

    Options options;
    QString folder;
    bool appFolder = false;
    // Options that stand alone. The lambdas capture options and appFolder by reference and run as
    // soon as the loop below meets their name, so giving one twice changes nothing.
    const std::map<QString, std::function<void()>> switches = {
        {"--old-no-idcarab", [&] { options.noIdcarab = true; }},
        {"--old-text-idcarab", [&] { options.textIdcarab = true; }},
        {"--old-no-idwcarab", [&] { options.noIdwcarab = true; }},
        {"--old-narrow", [&] { options.narrowFields = true; }},
        {"--old-missing-columns", [&] { options.missingColumns = true; }},
        {"--old-collez-no-posiz", [&] { options.collezNoPosiz = true; }},
        {"--old-collez-no-ordine", [&] { options.collezNoOrdine = true; }},
        {"--old-collez-no-uuid", [&] { options.collezNoUuid = true; }},
        {"--old-docum", [&] { options.documWithoutAttachments = true; }},
        {"--old-all", [&] {
             // textIdcarab is left out because this set drops the idcarab column, which then has
             // no type to vary; --duplicates and --many-families stay separate choices too.
             options.noIdcarab = options.noIdwcarab = options.narrowFields = options.missingColumns =
                 options.collezNoPosiz = options.collezNoOrdine = options.collezNoUuid =
                     options.documWithoutAttachments = true;
         }},
        {"--duplicates", [&] { options.duplicates = true; }},
        {"--app", [&] { appFolder = true; }},
        {"--many-families", [&] { options.manyFamilies = true; }},
    };
    // Points straight at the members of options, so the loop stores each number in place; a count
    // that is not given keeps the default from Options.
    const std::map<QString, int*> counts = {
        {"--world", &options.worldRows}, {"--italian", &options.italianRows}, {"--lots", &options.lots}};

    // An option with a value moves the index twice: for "--lots 5 --app" the pass at 0 also
    // consumes the 5 at 1, and the next pass starts at 2.
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Acts at once, so whatever follows is not examined, while a mistake before it has already
        // ended the program.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (auto s = switches.find(arg); s != switches.end()) {
            s->second();
            continue;
        }
        const bool takesValue = counts.contains(arg) || arg == "--seed" || arg == "--out" || arg == "--deleted";
        // Comes before the test for a missing value, so that an unknown word at the end of the
        // line is reported as unknown and not as lacking its value.
        if (!takesValue)
            return fail(QStringLiteral("opzione sconosciuta: %1").arg(arg));
        if (i + 1 >= args.size())
            return fail(QStringLiteral("manca il valore di %1").arg(arg));
        const QString value = args[++i];
        bool ok = false;
        if (auto c = counts.find(arg); c != counts.end()) {
            *c->second = value.toInt(&ok);
            // toInt gives 0 both for "0" and for text such as "3x"; only ok tells them apart, and
            // a count of zero is accepted.
            if (!ok || *c->second < 0)
                return fail(QStringLiteral("numero non valido per %1: %2").arg(arg, value));
        } else if (arg == "--deleted") {
            options.deletedWorldShare = value.toDouble(&ok);
            // A fraction, not a percentage: 0.25 marks a quarter, both 0 and 1 are allowed, and 25
            // is refused.
            if (!ok || options.deletedWorldShare < 0 || options.deletedWorldShare > 1)
                return fail(QStringLiteral("quota non valida per --deleted: %1").arg(value));
        } else if (arg == "--seed") {
            // Read as an unsigned 64-bit number, so a negative seed is refused.
            options.seed = value.toULongLong(&ok);
            if (!ok)
                return fail(QStringLiteral("seme non valido: %1").arg(value));
        } else {
            // Only --out can get here, as takesValue has excluded the rest; if it is repeated, the
            // last folder counts.
            folder = value;
        }
    }
    // The one option without a default; an empty value given to --out is caught here too.
    if (folder.isEmpty())
        return fail(QStringLiteral("manca --out"));

    try {
        // Both calls give the same kind of summary, so the report below serves either layout.
        const auto summary = appFolder ? data::generator::generateAppFolder(folder, options)
                                       : data::generator::generate(folder, options);
        std::printf("wcarabidae %d righe, carabidae %d righe, collez %d lotti, allegati %d, pivot %d\n",
                    summary.worldRows, summary.italianRows, summary.lots, summary.attachments, summary.links);
    } catch (const dbf::TableError& error) {
        // The usage text is not printed here: the arguments were valid and the fault lies with the
        // table named in the message.
        std::fprintf(stderr, "gendata: %s: %s\n", qPrintable(error.table()), qPrintable(error.message()));
        return 1;
    }
    return 0;
}
