/*
 * Lays out a page with an optional bold heading above a centred, greyed note. The heading starts
 * hidden and appears once setHeading() gets a text.
 */
#include "placeholderpage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace browser {

PlaceholderPage::PlaceholderPage(const QString& objectName, const QString& note, QWidget* parent)
    : QWidget(parent), heading_(new QLabel(this))
{
    setObjectName(objectName);
    heading_->setObjectName(QStringLiteral("txtTaxon"));
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    heading_->hide();
    auto* text = new QLabel(note, this);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    // The stretch gives the spare height to the note.
    layout->addWidget(text, 1);
}

void PlaceholderPage::setHeading(const QString& heading)
{
    heading_->setText(heading);
    // An empty heading hides the label, so the layout gives its space to the note.
    heading_->setVisible(!heading.isEmpty());
}

QString PlaceholderPage::heading() const
{
    return heading_->text();
}

} // namespace browser
