/*
 * Edits the distribution of one table row through a working copy, which exists exactly while an
 * edit is open. open() makes the copy and fills the map and the endemic box from it; clicks and
 * toggles then change the copy alone. save() hands the copy to the edit path and cancel() discards
 * it, and both end in finish() before they emit their signals.
 */
#include "windows/distribution/editor/distributioneditor.h"

#include "platform/services/services.h"

#include "windows/distribution/map/distributionpanel.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace windows {

DistributionEditor::DistributionEditor(std::shared_ptr<const distribution::RegionShapes> shapes, QWidget* parent)
    : QWidget(parent),
      map_(new DistributionMap(std::move(shapes), DistributionMap::ClickAreas::Regions, this)),
      heading_(new QLabel(QStringLiteral("Modifica distribuzione"), this)),
      endemic_(new QCheckBox(QStringLiteral("Endemico"), this)),
      save_(new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Salva"), this)),
      cancel_(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Annulla"),
                              this))
{
    setObjectName(QStringLiteral("contDistrib"));
    setToolTip(QStringLiteral("Cliccare sulla regione\nper aggiungerla o eliminarla\ndalla distribuzione"));
    setAutoFillBackground(true);
    map_->setObjectName(QStringLiteral("Image1"));
    heading_->setObjectName(QStringLiteral("Label1"));
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    heading_->setAlignment(Qt::AlignCenter);
    endemic_->setObjectName(QStringLiteral("ChkEndem"));
    save_->setObjectName(QStringLiteral("cmdSave"));
    cancel_->setObjectName(QStringLiteral("cmdAnnulla"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(endemic_);
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading_);
    layout->addWidget(map_, 1);
    layout->addLayout(buttons);

    connect(map_, &DistributionMap::regionClicked, this, &DistributionEditor::advance);
    connect(endemic_, &QCheckBox::toggled, this, [this](bool checked) {
        // The box can also be toggled while no edit is open, and then there is no copy to change.
        if (copy_)
            copy_->setEndemic(checked);
    });
    connect(save_, &QPushButton::clicked, this, &DistributionEditor::save);
    connect(cancel_, &QPushButton::clicked, this, &DistributionEditor::cancel);
    // Esc leaves the editor as "Annulla" does, wherever the focus is in the window: the rest
    // of it is locked meanwhile. A hidden editor's shortcut does not fire.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &DistributionEditor::cancel);
    // An explicit hide() keeps the editor out of sight when its parent is shown; open() makes it
    // visible.
    hide();
}

DistributionEditor::~DistributionEditor() = default;

void DistributionEditor::open(model::EditPath& edits, int row, const QString& tempDir)
{
    // The reset has to come first: a plain assignment would build the new copy while the old one
    // still existed, and both use the same file in the work folder.
    copy_.reset(); // an earlier copy still open is dropped unsaved
    copy_ = std::make_unique<distribution::DistributionCopy>(edits.table(model::Side::Italian), row, tempDir);
    edits_ = &edits;
    // The view is taken from the copy, not from the table, so the map starts from the same data
    // the clicks will change.
    const dbf::RecordView record = copy_->record();
    showDistribution(*map_, record);
    {
        // Filling the box must not count as a user's change: without the blocker, toggled would
        // write the value just read back into the copy. The inner scope ends the blocking right
        // after the box is set.
        const QSignalBlocker quiet(endemic_);
        endemic_->setChecked(copy_->endemic());
    }
    endemic_->setEnabled(true);
    show();
    raise();
    emit opened();
}

// The copy decides the next value and returns it, and the map only displays it, so the two cannot
// drift apart.
void DistributionEditor::advance(const QString& presenceField)
{
    if (copy_)
        map_->setPresence(presenceField, copy_->advance(presenceField));
}

void DistributionEditor::save()
{
    if (!copy_)
        return;
    // A result with a message means the table refused the change. The copy is then kept, so the
    // user can try again or cancel without losing the clicks made so far.
    const model::EditResult result = copy_->save(*edits_);
    if (result.hasMessage()) {
        platform::services().message(platform::MessageIcon::Warning, platform::MessageButtons::Ok,
                                     model::refusalTitle(), result.message);
        return;
    }
    // Closing comes before the signals, so a listener already finds isEditing() false, for example
    // when it shows the stored row again.
    finish();
    emit saved();
    emit closed();
}

void DistributionEditor::cancel()
{
    // Esc and direct calls can arrive with no edit open; no signal is emitted then.
    if (!copy_)
        return;
    copy_->discard();
    finish();
    emit cancelled();
    emit closed();
}

void DistributionEditor::finish()
{
    // edits_ keeps its old pointer, which does no harm because save() uses it only while copy_ is
    // set.
    copy_.reset();
    hide();
}

} // namespace windows
