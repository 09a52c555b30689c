#include "data/layouts.h"
#include "data/shipped/regions.h"
#include "distribution/regions.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// The vocabulary, the shipped-data mapping and the checklist layout must name
// the same 20 presence fields, or a region would be drawn, filtered or
// recorded under another name.
TEST(RegionVocabulary, AgreesWithTheShippedMappingAndTheLayout)
{
    QSet<QString> vocabulary;
    for (const distribution::Region& region : distribution::regions())
        vocabulary.insert(region.field());
    QSet<QString> shipped;
    for (const data::shipped::ShippedRegion& region : data::shipped::shippedRegions())
        shipped.insert(QString::fromLatin1(region.presenceField));
    EXPECT_EQ(vocabulary.size(), 20);
    EXPECT_EQ(vocabulary, shipped);

    const auto layout = data::carabidaeLayout();
    for (const QString& field : vocabulary) {
        const auto found = std::find_if(layout.begin(), layout.end(), [&](const dbf::Field& f) { return f.name == field; });
        ASSERT_NE(found, layout.end()) << field.toStdString();
        EXPECT_EQ(found->width, 1) << field.toStdString();
    }
}

} // namespace
