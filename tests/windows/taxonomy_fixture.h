#pragma once
// The taxonomy windows over a session of small checklists, with scripted services.
#include "model/fixture.h"
#include "windows/realboxes.h"

#include "platform/services/scriptedchecks.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace taxonomytest {

using modeltest::Taxon;

class TaxonomyWindowTest : public modeltest::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The map of Italy, as the build ships it.
        QDir(dir.path()).mkpath(QStringLiteral("images"));
        QFile::copy(QStringLiteral(VARDELIO_SHIPPED_DIR "/images/italy.svg"),
                    QDir(dir.path()).filePath(QStringLiteral("images/italy.svg")));
    }
    void TearDown() override { EXPECT_TRUE(platform::checks::noProblems(services)) << services.problems().join(u'\n').toStdString(); }

    template <typename T = QWidget>
    static T* child(QWidget* window, const char* name)
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void choose(QComboBox* box, const QString& entry)
    {
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Types into a box as the user does, confirming with Enter.
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        // The test keyboard types Latin-1 only; other text arrives as a paste would.
        bool latin1 = true;
        for (const QChar c : text)
            latin1 = latin1 && c.unicode() < 0x80;
        if (latin1)
            QTest::keyClicks(box, text);
        else
            box->insert(text);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    static void click(QWidget* window, const char* button)
    {
        auto* b = child<QAbstractButton>(window, button);
        ASSERT_TRUE(b && b->isEnabled()) << button;
        b->click();
        QCoreApplication::processEvents();
    }

    // Presses the button with the real message boxes, once for each way of
    // answering them: each press must bring up exactly one box, then check runs.
    void pressAnsweringEachWay(QWidget* window, const char* button,
                               const std::function<void(const windowtest::ShownBox&)>& check)
    {
        for (windowtest::BoxAnswer answer :
             {windowtest::BoxAnswer::Click, windowtest::BoxAnswer::Return, windowtest::BoxAnswer::Escape}) {
            SCOPED_TRACE(windowtest::toString(answer));
            windowtest::RealBoxes boxes(services, answer);
            click(window, button);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents(); // the focus goes back on a queued call
            ASSERT_EQ(boxes.shown().size(), 1u);
            check(boxes.shown()[0]);
        }
    }

    dbf::Table& italianTable() { return session->tables().carabidae(); }
    dbf::Table& worldTable() { return session->tables().wcarabidae(); }
    static QString text(const dbf::Table& table, int row, const char* field)
    {
        return table.row(row).trimmed(table.requireField(QString::fromLatin1(field)));
    }
    // The live row (not deleted) with the names; -1 when none.
    static int rowOf(const dbf::Table& table, const QString& genus, const QString& species,
                     const QString& subspecies = {})
    {
        for (int r = 0; r < table.rowCount(); ++r)
            if (!table.isDeleted(r) && text(table, r, "genere") == genus && text(table, r, "specie") == species
                && text(table, r, "subsp") == subspecies)
                return r;
        return -1;
    }
    static int liveRows(const dbf::Table& table)
    {
        int n = 0;
        for (int r = 0; r < table.rowCount(); ++r)
            n += table.isDeleted(r) ? 0 : 1;
        return n;
    }
    // Every stored record: what a refused or cancelled window must leave as it
    // was. The edit mark is left out: it is the open window's work state.
    static std::vector<std::string> records(const dbf::Table& table)
    {
        const dbf::Field& mark = table.schema().field(table.requireField(u"selez"));
        std::vector<std::string> rows;
        for (int r = 0; r < table.rowCount(); ++r) {
            std::string record = QByteArray(table.row(r).bytes(), table.schema().recordLength()).toStdString();
            record.replace(size_t(mark.offset), size_t(mark.width), size_t(mark.width), ' ');
            rows.push_back(record);
        }
        return rows;
    }
    // The fields that differ between two record sets, for failure messages.
    static std::string differences(const dbf::Table& table, const std::vector<std::string>& a,
                                   const std::vector<std::string>& b)
    {
        std::string out;
        for (size_t r = 0; r < std::max(a.size(), b.size()); ++r) {
            if (r >= a.size() || r >= b.size()) {
                out += "row " + std::to_string(r) + " only on one side\n";
                continue;
            }
            for (const dbf::Field& f : table.schema().fields())
                if (a[r].compare(size_t(f.offset), size_t(f.width), b[r], size_t(f.offset), size_t(f.width)) != 0)
                    out += "row " + std::to_string(r) + " " + f.name.toStdString() + ": [" + a[r].substr(f.offset, f.width)
                        + "] -> [" + b[r].substr(f.offset, f.width) + "]\n";
            if (a[r][0] != b[r][0])
                out += "row " + std::to_string(r) + " deletion mark\n";
        }
        return out;
    }
    // Whether the working list shows the table row.
    static bool listed(const model::WorkingList& list, int tableRow) { return list.listRowOfTableRow(tableRow) >= 0; }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& m : services.messages())
            texts << m.title + u'|' + m.text;
        return texts;
    }
};

} // namespace taxonomytest
