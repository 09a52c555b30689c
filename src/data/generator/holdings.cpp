/*
 * Draws the collection data and lot details for generated rows, picking from fixed word lists
 * through the caller's Random. The functions keep no state of their own, so a result depends on
 * the arguments and the position in the random stream; adding, removing or reordering a draw
 * shifts the values that stream gives afterwards.
 */
#include "holdings.h"

#include <array>

namespace data::generator {
namespace {

// Repeated entries raise the odds of a value; the empty one gives a held row without a count.
const char* const kCounts[] = {"1", "1", "2", "2", "3", "4", "5", "6", "8", "10", "12", "15",
                               "24", "+", "+", "++", "+++", ""};
const char* const kNotes[] = {
    "Esemplari raccolti al lume.",
    "Da confrontare con la serie tipica.",
    "Determinazione da verificare (edeago).",
    "Ricevuti in scambio.",
    "Serie di 12 esemplari, 3 in alcool.",
    "Popolazione isolata, forma di transizione.",
    "Esemplari in cattivo stato di conservazione.",
    "Det. confermata dallo specialista.",
    "Raccolti in grotta, zona oscura.",
    "Manca la femmina.",
    "Cercare ancora sotto le cortecce di pino.",
    "Larve allevate, adulti sfarfallati in aprile.",
};
const char* const kSites[] = {
    "Valle Stretta", "Bosco della Fontana", "Lago Nero", "Piano Battaglia",
    "Sorgenti del Tevere", "Monte Pollino", "Foce del Crati", "Grotta del Vento",
    "Passo del Tonale", "Pian del Re", "Rifugio Garibaldi", "Sella Carnizza", "Monte Cucco",
    "Bosco Quarto", "Gole dell'Alcantara", "Valle dell'Orfento", "Campo Imperatore",
    "Foresta Umbra", "Monte Gennargentu", "Alpe Veglia", "Val Masino", "Bosco di Rosarno",
    "Lago di Vico", "Torbiera del Lajone", "Greto del Tagliamento",
};
const char* const kHabitats[] = {
    "faggeta", "bosco misto", "prateria alpina", "sotto sassi", "lettiera", "greto fluviale",
    "spiaggia", "grotta", "pietraia", "castagneto", "sponda di lago", "torbiera", "pineta",
    "macchia mediterranea", "nevaio", "campo coltivato",
};
const char* const kMethods[] = {
    "a vista", "a vista", "trappola a caduta", "lume", "vaglio", "retino", "sotto corteccia",
    "lavaggio terreno", "trappola aerea",
};
const char* const kCollectors[] = {
    "M. Rossi", "G. Bianchi", "L. Ferrari", "A. Esposito", "F. Romano", "S. Colombo",
    "P. Ricci", "C. Marino", "Rossi & Bianchi", "E. Greco", "D. Bruno", "V. Gallo",
};

// Gives forms such as 137, C42-5 and C42, the last in two of the four cases. The letter, A to H,
// is drawn before the form, so a plain number uses up that draw too.
QString boxCode(Random& random)
{
    const QChar letter(u'A' + random.below(8));
    switch (random.below(4)) {
    case 0: return QString::number(random.between(1, 240));
    case 1: return letter + QString::number(random.between(1, 60)) + u'-' + QString::number(random.between(1, 9));
    default: return letter + QString::number(random.between(1, 60));
    }
}

} // namespace

// The number of draws depends on the outcome, so another heldShare also alters the holdings drawn
// after this one.
Holding makeHolding(Random& random, double heldShare)
{
    Holding holding;
    holding.inCollection = random.chance(heldShare);
    if (holding.inCollection) {
        holding.count = QString::fromLatin1(random.pick(kCounts));
        if (random.chance(0.4)) {
            // Both are drawn independently of count and need not add up to it.
            holding.males = QString::number(random.between(0, 6));
            holding.females = QString::number(random.between(0, 6));
        }
        if (random.chance(0.15))
            holding.offer = random.between(1, 4);
        if (random.chance(0.8))
            holding.box = boxCode(random);
    }
    // A row outside the collection can still get a note, in 1% of cases, and data::dedup counts a
    // note as collection data. A carriage return separates two notes.
    if (random.chance(holding.inCollection ? 0.12 : 0.01)) {
        holding.note = QString::fromUtf8(random.pick(kNotes));
        if (random.chance(0.3))
            holding.note += u'\r' + QString::fromUtf8(random.pick(kNotes));
    }
    return holding;
}

// About 8 in 100 give a day range (dd-dd/mm/yyyy, 13 characters), 4 month and year (7), the rest
// the plain date (10). A form wider than width falls back to the plain date, so width 10 rules out
// only the range. The draws are the same for every width, so a narrower column leaves later values
// unchanged.
QString collectingDate(Random& random, int width)
{
    const int year = random.between(1975, 2024);
    const int month = random.between(3, 10);
    const int day = random.between(1, 28);
    const auto two = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    const QString plain = two(day) + u'/' + two(month) + u'/' + QString::number(year);
    QString text = plain;
    const int kind = random.below(100);
    if (kind < 8)
        text = two(day) + u'-' + two(day + random.between(1, 3)) + u'/' + two(month) + u'/' + QString::number(year);
    else if (kind < 12)
        text = two(month) + u'/' + QString::number(year);
    return text.size() <= width ? text : plain;
}

QString labelText(Random& random)
{
    QString text = QString::fromUtf8(random.pick(kSites));
    // Heights run from 0 to 2600 in steps of 10: a draw of 143 adds ", m 1430".
    if (random.chance(0.7))
        text += QStringLiteral(", m ") + QString::number(random.between(0, 260) * 10);
    return text;
}

QString habitat(Random& random) { return QString::fromUtf8(random.pick(kHabitats)); }
QString captureMethod(Random& random) { return QString::fromUtf8(random.pick(kMethods)); }
QString collector(Random& random) { return QString::fromUtf8(random.pick(kCollectors)); }

} // namespace data::generator
