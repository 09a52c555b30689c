#pragma once
#include <QObject>
#include <QString>

class QMenu;
class QPoint;
class QTabWidget;
class QWidget;

namespace model {
class ChecklistSession;
}
namespace platform {
class Services;
}

namespace windows {

class ItalianPage;
class WorldPage;

// The taxon context menus `tciTaxon` (Italian grid) and `wtciTaxon` (world
// grid) on the current row of their working list, and what each grid does
// once its menu has closed: the hand-over files the commands left in TEMP
// are read in their order, acted on and deleted.
class TaxonMenus : public QObject {
    Q_OBJECT
public:
    TaxonMenus(model::ChecklistSession& session, platform::Services& services, ItalianPage* italianPage,
               WorldPage* worldPage, QTabWidget* pages, QWidget* window);

    // The menu for the current row, as the right click shows it.
    QMenu* build(bool italian, QWidget* parent);
    // Opens the menu at the pointer, waits for the chosen entry, then lets the grid catch up.
    void open(bool italian, const QPoint& globalPosition);

    // qtxt: what the search entries look for while a menu is open.
    const QString& searchText() const { return qtxt_; }

private:
    void afterItalianMenu(qint64 key, const QString& genus, const QString& subgenus, const QString& species);
    void afterWorldMenu(qint64 key, const QString& genus, const QString& subgenus, const QString& species);
    void modify(bool italian);
    void recordSynonymy(bool italian);
    void findInWorld();
    void showCaptureData();

    model::ChecklistSession& session_;
    platform::Services& services_;
    ItalianPage* italianPage_;
    WorldPage* worldPage_;
    QTabWidget* pages_;
    QWidget* window_;
    QString qtxt_;
};

} // namespace windows
