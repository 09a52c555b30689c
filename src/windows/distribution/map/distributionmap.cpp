/*
 * Draws the regions of a map and shows the presence of a taxon in each. The shapes are in map
 * units, and the single transform toWidget_, recomputed by layOut() at each resize, carries them
 * to widget pixels for painting, placing and hit tests. Presence texts are kept by field name in
 * presence_, and showPresence() turns a text into a visible overlay, a visible question mark or
 * neither. A click only emits regionClicked; the presence changes when the owner calls
 * setPresence().
 */
#include "windows/distribution/map/distributionmap.h"

#include "distribution/regions.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace windows {

namespace {

const QColor kSea(233, 242, 249);
const QColor kLand(241, 236, 220);
const QColor kBorder(120, 116, 108);
const QColor kHatch(150, 28, 28);
const QColor kTint(150, 28, 28, 40);
const QColor kDoubt(20, 40, 160);
constexpr int kMargin = 4;

} // namespace

RegionOverlay::RegionOverlay(const QString& presenceField, DistributionMap* map)
    : QWidget(map), map_(map), field_(presenceField)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void RegionOverlay::place()
{
    const QPainterPath shape = map_->toWidget().map(map_->shapes().shape(field_));
    // The outline is 1.2 pixels wide and so reaches 0.6 beyond the shape; the extra pixel on each
    // side keeps it from being cut off.
    setGeometry(shape.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1));
}

void RegionOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shape is in the map's coordinates, but a child paints from its own corner. With the
    // overlay at (40, 60), the map point (50, 75) has to land on (10, 15).
    painter.translate(-pos());
    const QPainterPath shape = map_->toWidget().map(map_->shapes().shape(field_));
    painter.fillPath(shape, kTint);
    painter.fillPath(shape, QBrush(kHatch, Qt::DiagCrossPattern));
    painter.strokePath(shape, QPen(kHatch, 1.2));
}

// area_ is kept as a reference, so the shape passed in must outlive this object.
RegionClickArea::RegionClickArea(const distribution::ClickAreaShape& area, DistributionMap* map)
    : QObject(map), area_(area), map_(map)
{
    setObjectName(QStringLiteral("Command%1").arg(area.number));
}

bool RegionClickArea::contains(const QPointF& widgetPoint) const
{
    return shapeInWidget().contains(widgetPoint);
}

QPoint RegionClickArea::pointInside() const
{
    return map_->toWidget().map(area_.inside).toPoint();
}

// Mapped afresh at each call, so a click area needs no update when the map is resized.
QPainterPath RegionClickArea::shapeInWidget() const
{
    return map_->toWidget().map(area_.shape);
}

DistributionMap::DistributionMap(std::shared_ptr<const distribution::RegionShapes> shapes, ClickAreas clickAreas,
                                 QWidget* parent)
    : QWidget(parent), shapes_(std::move(shapes))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Each region gets an overlay and a label under the same field name, both hidden at first. The
    // rest of the class relies on the two hashes having the same keys.
    for (const distribution::Region& region : distribution::regions()) {
        auto* overlay = new RegionOverlay(region.field(), this);
        overlay->setObjectName(distribution::overlayName(region));
        overlays_.insert(region.field(), overlay);

        auto* label = new QLabel(QStringLiteral("?"), this);
        label->setObjectName(distribution::labelName(region));
        label->setAlignment(Qt::AlignCenter);
        // Without this the label would take the clicks that fall on the question mark, and the map
        // would miss them.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, kDoubt);
        label->setPalette(palette);
        label->hide();
        labels_.insert(region.field(), label);
    }
    if (clickAreas == ClickAreas::Regions) {
        for (const distribution::ClickAreaShape& area : shapes_->clickAreas())
            clickAreas_.push_back(new RegionClickArea(area, this));
        // Without tracking, Qt sends move events only while a button is held, and the pointer
        // would not change on hovering.
        setMouseTracking(true);
    }
    layOut();
}

void DistributionMap::setPresence(const QString& presenceField, const QString& value)
{
    // showPresence() uses the overlay and the label without a null check, so an unknown field has
    // to stop here.
    if (!overlays_.contains(presenceField))
        return;
    presence_.insert(presenceField, value.trimmed());
    showPresence(presenceField);
}

void DistributionMap::clearPresence()
{
    presence_.clear();
    // Goes through the overlays because presence_ is already empty; each lookup now gives an empty
    // text, which hides both marks.
    for (auto it = overlays_.cbegin(); it != overlays_.cend(); ++it)
        showPresence(it.key());
}

QString DistributionMap::presence(const QString& presenceField) const
{
    return presence_.value(presenceField);
}

void DistributionMap::showPresence(const QString& presenceField)
{
    // The field must be one of the known regions. One value sets both marks, so the overlay and
    // the question mark are not visible together.
    const distribution::Presence value = distribution::presenceOf(presence_.value(presenceField));
    overlays_.value(presenceField)->setVisible(value == distribution::Presence::Present);
    labels_.value(presenceField)->setVisible(value == distribution::Presence::Doubtful);
}

QPointF DistributionMap::pointInside(const QString& presenceField) const
{
    return toWidget_.map(shapes_->interiorPoint(presenceField));
}

RegionOverlay* DistributionMap::overlay(const QString& presenceField) const
{
    return overlays_.value(presenceField);
}

QLabel* DistributionMap::doubtLabel(const QString& presenceField) const
{
    return labels_.value(presenceField);
}

RegionClickArea* DistributionMap::clickAreaAt(const QPointF& widgetPoint) const
{
    // Where areas overlap, the first in the list wins. A point outside all of them gives null.
    for (RegionClickArea* area : clickAreas_) {
        if (area->contains(widgetPoint))
            return area;
    }
    return nullptr;
}

QSize DistributionMap::sizeHint() const
{
    return {240, heightForWidth(240)};
}

QSize DistributionMap::minimumSizeHint() const
{
    return {120, heightForWidth(120)};
}

int DistributionMap::heightForWidth(int width) const
{
    const QRectF bounds = shapes_->bounds();
    // The margin is taken off before scaling and added back after. For bounds 100 wide and 120
    // high, a width of 240 gives 232 * 1.2 = 278 whole pixels, plus 8, so 286.
    return int((width - 2 * kMargin) * bounds.height() / bounds.width()) + 2 * kMargin;
}

void DistributionMap::layOut()
{
    const QRectF bounds = shapes_->bounds();
    const QRectF room = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // The smaller ratio keeps the proportions and fits both sides. Bounds of 100 by 200 from the
    // origin in a widget of 208 by 208 leave a room of 200 by 200, so the scale is min(2, 1) = 1
    // and the offset (54, 4) centres the map. The lower limit matters for a widget smaller than
    // its margins, where the ratio would be zero or negative.
    const double scale = std::max(0.01, std::min(room.width() / bounds.width(), room.height() / bounds.height()));
    const QPointF offset = room.center() - QPointF(bounds.center().x() * scale, bounds.center().y() * scale);
    toWidget_ = QTransform(scale, 0, 0, scale, offset.x(), offset.y());

    QFont font = this->font();
    font.setBold(true);
    // The question mark grows with the map but stays readable: a scale of 0.5 gives 15 pixels, a
    // scale of 0.2 would give 6 and is raised to 11.
    font.setPixelSize(std::max(11, int(30 * scale)));
    for (auto it = labels_.cbegin(); it != labels_.cend(); ++it) {
        QLabel* label = it.value();
        label->setFont(font);
        // The size has to follow the new font before the box is centred on the region's inner
        // point.
        label->adjustSize();
        QRect box(QPoint(), label->size());
        box.moveCenter(pointInside(it.key()).toPoint());
        label->setGeometry(box);
    }
    // Overlays compute their geometry from toWidget_, so they are placed only after it has been
    // set.
    for (RegionOverlay* overlay : overlays_)
        overlay->place();
    update();
}

void DistributionMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), kSea);
    QPen border(kBorder, 0.8);
    // A cosmetic pen keeps its width in pixels; otherwise the painter's transform would scale the
    // borders too.
    border.setCosmetic(true);
    painter.setPen(border);
    painter.setBrush(kLand);
    painter.setTransform(toWidget_);
    for (const distribution::Region& region : distribution::regions())
        painter.drawPath(shapes_->shape(region.field()));
}

void DistributionMap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void DistributionMap::mousePressEvent(QMouseEvent* event)
{
    // Only the area is remembered here; the click counts at the release.
    pressed_ = event->button() == Qt::LeftButton ? clickAreaAt(event->position()) : nullptr;
    QWidget::mousePressEvent(event);
}

void DistributionMap::mouseReleaseEvent(QMouseEvent* event)
{
    // The press is forgotten at the release whatever the outcome. Pressing in one region and
    // releasing in another, or outside, emits nothing, which lets the user back out of a click.
    RegionClickArea* pressed = std::exchange(pressed_, nullptr);
    if (event->button() == Qt::LeftButton && pressed && clickAreaAt(event->position()) == pressed)
        emit regionClicked(pressed->presenceField());
    QWidget::mouseReleaseEvent(event);
}

void DistributionMap::mouseMoveEvent(QMouseEvent* event)
{
    if (!clickAreas_.empty())
        setCursor(clickAreaAt(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

} // namespace windows
