#pragma once
#include <QWidget>

class QLabel;

namespace browser {

// A page whose content arrives with the specimen feature: a heading (the
// taxon, where the page shows one) and a short note of what will be here.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    PlaceholderPage(const QString& objectName, const QString& note, QWidget* parent = nullptr);

    void setHeading(const QString& heading);
    QString heading() const;

private:
    QLabel* heading_;
};

} // namespace browser
