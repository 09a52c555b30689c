#pragma once
#include <QString>
#include <QtGlobal>

namespace data::generator {

// What to generate. Row counts include the control row of each checklist;
// a count of 0 leaves that table out.
struct Options {
    int worldRows = 0;
    int italianRows = 0;
    int lots = 0;
    quint64 seed = 1;

    // Older layouts that the structure upgrade brings forward.
    bool noIdcarab = false;         // carabidae without its key
    bool textIdcarab = false;       // carabidae key stored as text
    bool noIdwcarab = false;        // wcarabidae without its key
    bool narrowFields = false;      // posiz, subsp, famiglia, taxon, collez.data narrower than today
    bool missingColumns = false;    // no waiting, tribu, synonim (world: waiting, synonim)
    bool collezNoPosiz = false;
    bool collezNoOrdine = false;
    bool collezNoUuid = false;      // lots without their identifier
    bool documWithoutAttachments = false; // docum paths, no allegati / pivot tables

    // World list as it was before the duplicate elimination: species-only rows
    // beside their nominotypical subspecies, and exact repeats; no "NODUPL" mark.
    bool duplicates = false;

    // A world list of Coleoptera at large instead of the ground beetles alone:
    // each genus belongs to one of several families, in the shares of a
    // general beetle collection.
    bool manyFamilies = false;
    // Share of world rows, the control row apart, marked deleted.
    double deletedWorldShare = 0.0;
};

struct Summary {
    int worldRows = 0;
    int italianRows = 0;
    int lots = 0;
    int attachments = 0; // allegati rows
    int links = 0;       // pivot rows
};

// Writes carabidae, wcarabidae, collez (and allegati, pivot) into folder,
// replacing tables of those names. Same options, same bytes.
Summary generate(const QString& folder, const Options& options);

// An application folder as a collector's looks before its first start: the
// generated tables in appDir/Data, with empty look-up tables and user beside
// them, and no Backup, TEMP or Liste yet.
Summary generateAppFolder(const QString& appDir, const Options& options);

} // namespace data::generator
