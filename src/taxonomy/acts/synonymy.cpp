/*
 * Marks a checklist row as the synonym of a valid name and builds the text of that name; the mark
 * and the note go into one change, so they are undone together.
 */
#include "synonymy.h"

#include "model/checklist.h"

namespace taxonomy::acts {

QString validName(const QString& genus, const QString& subgenus, const QString& species, const QString& subspecies)
{
    QString name = QStringLiteral("%1 (%2) %3 %4")
                       .arg(genus.trimmed(), subgenus.trimmed(), species.trimmed(), subspecies.trimmed());
    // With no subgenus and no subspecies, "Abax () ater " loses the brackets and the final blank,
    // which gives "Abax ater".
    return name.replace(QStringLiteral(" () "), QStringLiteral(" ")).trimmed();
}

Act markSynonym(model::Checklist& checklist, model::Side side, qint64 key, const QString& shownName,
                const QString& validName)
{
    const int row = checklist.tableRowOfKey(key);
    if (row < 0)
        return Act::refused(rules::information(QString(), QStringLiteral("Record non trovato")));
    const dbf::Table& table = checklist.table();
    // The old note is read first because the write below replaces the whole memo field.
    const QString note = table.memoText(row, table.requireField(u"collnote"));
    Act act;
    act.change.emplace(side, QStringLiteral("Sinonimia di %1").arg(shownName));
    act.change->set(side, row, {{QStringLiteral("synonim"), true},
                                {QStringLiteral("collnote"), u'=' + validName + u'\r' + note}});
    act.change->landOn(side, key);
    return act;
}

} // namespace taxonomy::acts
