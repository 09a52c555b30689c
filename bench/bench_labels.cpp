// A sheet of 1,000 pin labels of different lots written into a PDF file, as
// "Salva PDF" does: every line fitted to its label. The peer draws the same
// lines at the same places with QPdfWriter and QPainter::drawText alone, as a
// Qt programmer would write a label sheet without fitting.
#include "common.h"
#include "output/labels/labellayout.h"
#include "output/labels/labelsheet.h"
#include "output/labels/labeltext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

namespace labels = output::labels;

// Both sides draw this many labels, and the peer's loop indexes the sheet up to it, so prepare()
// must fill exactly as many entries.
constexpr int kLabels = 1000;

// Input shared by both benchmarks: filled once by prepare(), then only read. Each entry of sheet
// holds one label's lines, and the temporary folder goes, with both PDFs, when the global is
// destroyed at exit.
struct Setup {
    QTemporaryDir folder;
    labels::LabelLayout layout;
    std::vector<QStringList> sheet;
    QString path(const char* name) const { return QDir(folder.path()).filePath(QLatin1String(name)); }
};
std::unique_ptr<Setup> setup;

// Asks the external pdfinfo tool for the page count. If the tool can't start or prints no "Pages:"
// line the result is -1, which the callers report as missing pages.
int pagesOf(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(60000);
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    const qsizetype at = text.indexOf(QLatin1String("Pages:"));
    // Skips the six characters of "Pages:" and keeps the rest of that line: "Pages:   12" gives
    // 12.
    return at < 0 ? -1 : text.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt();
}

void ours(benchmark::State& state)
{
    // Built before the loop, so laying out the sheet is not part of the time.
    const labels::LabelSheet sheet(setup->layout, setup->sheet);
    const QString pdf = setup->path("ours.pdf");
    for (auto _ : state) {
        QFile::remove(pdf); // the writer never overwrites a file
        if (!sheet.writePdf(pdf))
            state.SkipWithError("the sheet was not written");
    }
    if (pagesOf(pdf) != sheet.pageCount())
        state.SkipWithError("pages are missing");
}

void peer(benchmark::State& state)
{
    const labels::LabelSheet places(setup->layout, setup->sheet); // the same label boxes
    const QString pdf = setup->path("peer.pdf");
    for (auto _ : state) {
        // Declared before the painter, so the painter is destroyed first and ends the document
        // while its device still exists. Both end within the iteration, so finishing the file is
        // timed too.
        QPdfWriter writer(pdf);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QSizeF(210, 297), QPageSize::Millimeter));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        QFont font(setup->layout.fontFamily);
        font.setPointSizeF(setup->layout.fontSize);
        painter.setFont(font);
        // The boxes are in millimetres and the painter works in dots: about 47.24 dots per mm, so
        // 10 mm becomes about 472.
        const double dotsPerMm = 1200 / 25.4;
        // Measured against the writer, so that the pitch is in its 1200 dpi dots and not in screen
        // pixels.
        const double pitch = QFontMetricsF(font, &writer).lineSpacing();
        for (int label = 0; label < kLabels; ++label) {
            // The painter starts with a first page already open, so label 0 must not ask for one.
            if (label > 0 && places.pageOf(label) != places.pageOf(label - 1))
                writer.newPage();
            const QRectF box = places.textRect(label);
            const QRectF text(box.topLeft() * dotsPerMm, box.size() * dotsPerMm);
            // Lines after the fifth are not drawn.
            for (int line = 0; line < setup->sheet[label].size() && line < 5; ++line)
                painter.drawText(QRectF(text.left(), text.top() + line * pitch, text.width(), pitch),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, setup->sheet[label][line]);
        }
    }
    if (pagesOf(pdf) != places.pageCount())
        state.SkipWithError("pages are missing");
}

void prepare()
{
    setup = std::make_unique<Setup>();
    setup->layout = *labels::builtInLayout(labels::layoutName(labels::Alignment::Left, 4));
    for (int label = 0; label < kLabels; ++label) {
        labels::LotPlace lot;
        lot.stato = QStringLiteral("ITA");
        lot.regione = QStringLiteral("Trentino-Alto Adige");
        lot.localita = QStringLiteral("Località di raccolta n. %1").arg(label);
        lot.prov = QStringLiteral("BZ");
        // Labels 0, 3, 6 and so on carry this longer text, so the sheet mixes fuller and shorter
        // labels.
        lot.etichetta = label % 3 == 0 ? QStringLiteral("sotto pietre, bosco misto di faggio") : QString();
        lot.coordlat = 46 + label / 10000.0;
        lot.coordlong = 11 + label / 10000.0;
        lot.data = QStringLiteral("12/06/2024");
        lot.legit = QStringLiteral("M. Rossi & G. Bianchi");
        setup->sheet.push_back(labels::labelLines(labels::localityLabel(lot)));
    }
}

void registerAll()
{
    const auto timed = [](const char* name, void (*fn)(benchmark::State&)) {
        return benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Repetitions(5)
            ->ReportAggregatesOnly(true)->UseRealTime()->Iterations(1);
    };
    timed("labels_pdf_1000/ours", ours);
    timed("labels_pdf_1000/peer", peer);
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application is constructed, which is when Qt picks its platform
    // plugin; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv); // the printer of a PDF wants the whole application
    return bench::runBenchmarks(argc, argv, [](bench::MedianCollector&) {
        prepare();
        registerAll();
        return [] {};
    });
}
