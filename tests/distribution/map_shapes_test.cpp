/*
 * Checks the way from SVG text to shapes that can be hit-tested: path data becomes a QPainterPath,
 * and RegionShapes turns a whole document into region outlines, click areas and a point inside
 * each. Small literal inputs pin the parser, the error cases and the point search. The remaining
 * tests read the shipped italy.svg, so an edit to that file can break them without any code
 * change. They rest on 20 regions and 22 click areas, and on interior points that match between
 * the stored attributes and a fresh search.
 */
#include "map_fixture.h"

#include "distribution/map/interiorpoint.h"
#include "distribution/regions.h"
#include "distribution/map/svgpath.h"

#include <QFile>
#include <QLineF>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace distribution;

TEST(MapSvgPath, ReadsTheCommandsOfOutlines)
{
    struct Case {
        const char* data;
        QPointF inside;
        QPointF outside;
        QRectF bounds;
    };
    // The bounds tell apart readings that a hit test might miss. In the last case the curve peaks
    // at y = 0.375 * 10 + 0.375 * 10 = 7.5, so a height of 10 would mean the control points were
    // taken as corners. In the fourth, -1e1 must be read as a single number, -10.
    const Case cases[] = {
        // relative moves and implicit lines, as the shipped map writes them
        {"m 10,10 10,0 0,10 -10,0 z", {15, 15}, {25, 15}, {10, 10, 10, 10}},
        // a relative move after a close starts from the closed subpath's start
        {"m 0,0 4,0 0,4 -4,0 z m 10,0 4,0 0,4 -4,0 z", {12, 2}, {7, 2}, {0, 0, 14, 4}},
        {"M0 0H8V8H0Z", {4, 4}, {9, 4}, {0, 0, 8, 8}},
        {"M0,0 L10,0 L10,-1e1 Z", {8, -2}, {2, -8}, {0, -10, 10, 10}},
        {"M0 0 C 0 10 10 10 10 0 z", {5, 3}, {5, 9}, {0, 0, 10, 7.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        QPainterPath path = parseSvgPathData(QString::fromLatin1(c.data));
        path.setFillRule(Qt::OddEvenFill);
        EXPECT_TRUE(path.contains(c.inside));
        EXPECT_FALSE(path.contains(c.outside));
        const QRectF b = path.boundingRect();
        EXPECT_NEAR(b.left(), c.bounds.left(), 1e-6);
        EXPECT_NEAR(b.top(), c.bounds.top(), 1e-6);
        EXPECT_NEAR(b.width(), c.bounds.width(), 1e-6);
        EXPECT_NEAR(b.height(), c.bounds.height(), 1e-6);
    }
    // The 3 has no y to pair with, and the next input has coordinates before any command; both
    // must throw rather than yield a partial path.
    EXPECT_THROW(parseSvgPathData(u"m 1,2 3"), std::invalid_argument);
    EXPECT_THROW(parseSvgPathData(u"10,10"), std::invalid_argument);
}

TEST(MapShapes, AMapThatLacksARegionIsRefusedByName)
{
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg"><path id="sicily" d="m 0,0 1,0 0,1 z"/></svg>)";
    try {
        RegionShapes::fromSvg(svg, QStringLiteral("prova.svg"));
        // Reached when nothing was thrown. An exception of a type other than std::runtime_error
        // passes the catch below and fails the test too.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The label given as second argument must appear in the message, so that a user can tell
        // which map was refused.
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(u"prova.svg")) << e.what();
    }
    EXPECT_THROW(RegionShapes::fromFile(QStringLiteral("/nessuna/carta.svg")), std::runtime_error);
    // A file that can't be opened and XML that breaks off inside a tag end in the same exception
    // type, so one handler covers both.
    EXPECT_THROW(RegionShapes::fromSvg("<svg><path id=", QStringLiteral("rotto.svg")), std::runtime_error);
}

TEST(MapShapes, EveryRegionOfTheShippedMapHasAShapeWithAPointInside)
{
    const auto shapes = fixture::shippedShapes();
    ASSERT_EQ(regions().size(), 20u);
    for (const Region& region : regions()) {
        SCOPED_TRACE(region.presenceField);
        const QPainterPath shape = shapes->shape(region.field());
        ASSERT_FALSE(shape.isEmpty());
        EXPECT_TRUE(shape.contains(shapes->interiorPoint(region.field())));
        // no other region claims that point
        for (const Region& other : regions()) {
            // Regions are told apart by address, which needs both loops to walk the same
            // container; with a fresh copy per call, a region would be tested against itself and
            // fail.
            if (&other != &region) {
                EXPECT_FALSE(shapes->shape(other.field()).contains(shapes->interiorPoint(region.field())))
                    << other.presenceField;
            }
        }
    }
}

TEST(MapShapes, TwentyTwoClickAreasPugliaSplitInThree)
{
    const auto shapes = fixture::shippedShapes();
    const auto& areas = shapes->clickAreas();
    ASSERT_EQ(areas.size(), 22u);
    QSet<int> numbers;
    for (const ClickAreaShape& area : areas) {
        SCOPED_TRACE(area.number);
        numbers.insert(area.number);
        EXPECT_TRUE(area.shape.contains(area.inside));
        EXPECT_TRUE(shapes->shape(area.presenceField).contains(area.inside));
        // Numbers 16 to 18 are the three parts of puglia. The next check works both ways: these
        // areas must name it, and no other area may.
        const bool puglia = area.number >= 16 && area.number <= 18;
        EXPECT_EQ(area.presenceField == u"puglia", puglia);
        if (puglia) {
            for (const ClickAreaShape& other : areas) {
                // The parts share one region, so the region check above can't tell them apart;
                // this one shows that a part's point lies in no other area.
                if (other.number != area.number) {
                    EXPECT_FALSE(other.shape.contains(area.inside)) << other.number;
                }
            }
        }
    }
    // 22 distinct integers with minimum 1 and maximum 22 leave no gap, so the numbers are exactly
    // 1 to 22.
    EXPECT_EQ(numbers.size(), 22);
    EXPECT_EQ(*std::min_element(numbers.begin(), numbers.end()), 1);
    EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), 22);
}

TEST(MapShapes, InteriorPointOfAnAnnulusIsInTheRingNotTheHole)
{
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), 10, 10);
    ring.addEllipse(QPointF(0, 0), 6, 6);
    // Both ellipses run in the same direction, so a winding fill would fill the hole; odd-even
    // leaves it open.
    ring.setFillRule(Qt::OddEvenFill);
    const QPointF p = interiorPoint(ring);
    EXPECT_TRUE(ring.contains(p));
    // The centre of the bounding box is (0, 0), in the hole. Beyond radius 6, the 6.5 also demands
    // half a unit of clearance from the inner edge.
    EXPECT_GT(std::hypot(p.x(), p.y()), 6.5);
    EXPECT_TRUE(interiorPoint(QPainterPath()).isNull());
}

TEST(MapShapes, TheShippedMapIsReadFromTheImagesFolderOnceAndShared)
{
    testkit::TempDir appDir;
    ASSERT_TRUE(QDir(appDir.path()).mkpath(QStringLiteral("images")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VARDELIO_SHIPPED_DIR "/images/italy.svg"),
                            appDir.file(QStringLiteral("images/italy.svg"))));
    const auto first = RegionShapes::shipped(appDir.path());
    // This compares the pointers, not the contents: an equal map read a second time would fail.
    EXPECT_EQ(RegionShapes::shipped(appDir.path()), first);
    EXPECT_EQ(first->clickAreas().size(), 22u);
}

// The interior points are searched out when the shipped map is built and read
// back from it at every start; a map without them (the user's own) gets the
// same points searched out at its start.
TEST(MapShapes, TheShippedMapCarriesTheInteriorPointsItsOutlinesWouldGive)
{
    QFile file(QStringLiteral(VARDELIO_SHIPPED_DIR "/images/italy.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray shipped = file.readAll();
    // The count covers the region points alone, since data-parts-inside doesn't contain this text.
    EXPECT_EQ(shipped.count("data-inside=\""), 20);
    QString plainText = QString::fromUtf8(shipped);
    // The leading space goes with each attribute; left behind, it would spoil the byte-for-byte
    // comparison below.
    plainText.remove(QRegularExpression(QStringLiteral(" data-(parts-)?inside=\"[^\"]*\"")));
    const QByteArray plain = plainText.toUtf8();
    EXPECT_EQ(RegionShapes::withInteriorPoints(plain, QStringLiteral("senza punti")), shipped);

    const auto given = RegionShapes::fromSvg(shipped, QStringLiteral("con i punti"));
    const auto searched = RegionShapes::fromSvg(plain, QStringLiteral("senza punti"));
    const auto near = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 1e-6; };
    for (const Region& region : regions())
        EXPECT_TRUE(near(given->interiorPoint(region.field()), searched->interiorPoint(region.field())))
            << region.field().toStdString();
    // The loop indexes both lists with one i, so unequal sizes must stop the test here.
    ASSERT_EQ(given->clickAreas().size(), searched->clickAreas().size());
    for (size_t i = 0; i < given->clickAreas().size(); ++i)
        EXPECT_TRUE(near(given->clickAreas()[i].inside, searched->clickAreas()[i].inside)) << i;
}
