#pragma once
#include "distribution/map/regionshapes.h"

#include <QHash>
#include <QLabel>
#include <QObject>
#include <QTransform>
#include <QWidget>
#include <memory>
#include <vector>

namespace windows {

class DistributionMap;

// A region's cross-hatched overlay (Shape_ + code): a child widget laid over
// the region's shape, shown while the region is present. It lets mouse
// events through to the map, which does the hit test on the shapes.
class RegionOverlay : public QWidget {
    Q_OBJECT
public:
    RegionOverlay(const QString& presenceField, DistributionMap* map);
    const QString& presenceField() const { return field_; }
    void place();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DistributionMap* map_;
    QString field_;
};

// One click area of the editor (Command + number). The map hit-tests the
// click on its shape; the object tells tests and the pointer which region it is.
class RegionClickArea : public QObject {
    Q_OBJECT
public:
    RegionClickArea(const distribution::ClickAreaShape& area, DistributionMap* map);
    const QString& presenceField() const { return area_.presenceField; }
    int number() const { return area_.number; }
    bool contains(const QPointF& widgetPoint) const;
    QPoint pointInside() const; // in map widget coordinates
    QPainterPath shapeInWidget() const;

private:
    const distribution::ClickAreaShape& area_;
    DistributionMap* map_;
};

// The map of Italy with the distribution of one taxon: each region present
// ("1") is cross-hatched, each doubtful ("?") carries a question mark, any
// other value shows nothing. Drawn as vectors at the widget's size, keeping
// the map's proportions. With click areas (the editor's map), a click inside
// a region's shape emits regionClicked with its presence field.
class DistributionMap : public QWidget {
    Q_OBJECT
public:
    enum class ClickAreas { None, Regions };

    DistributionMap(std::shared_ptr<const distribution::RegionShapes> shapes, ClickAreas clickAreas,
                    QWidget* parent = nullptr);

    void setPresence(const QString& presenceField, const QString& value);
    void clearPresence();
    QString presence(const QString& presenceField) const;

    const distribution::RegionShapes& shapes() const { return *shapes_; }
    QTransform toWidget() const { return toWidget_; }
    // A point well inside the region's shape, in widget coordinates.
    QPointF pointInside(const QString& presenceField) const;
    RegionOverlay* overlay(const QString& presenceField) const;
    QLabel* doubtLabel(const QString& presenceField) const;
    const std::vector<RegionClickArea*>& clickAreas() const { return clickAreas_; }
    RegionClickArea* clickAreaAt(const QPointF& widgetPoint) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void regionClicked(const QString& presenceField);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void layOut();
    void showPresence(const QString& presenceField);

    std::shared_ptr<const distribution::RegionShapes> shapes_;
    QTransform toWidget_;
    QHash<QString, QString> presence_;
    QHash<QString, RegionOverlay*> overlays_;
    QHash<QString, QLabel*> labels_;
    std::vector<RegionClickArea*> clickAreas_;
    RegionClickArea* pressed_ = nullptr;
};

} // namespace windows
