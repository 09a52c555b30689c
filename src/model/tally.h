#pragma once
#include "platform/dbf/record.h"

#include <QByteArrayView>
#include <QString>

namespace model {

// The specimens held among the taxa of a working list, from each row's
// in_coll and numero. A count is typed as digits or as "+", "++", "+++"
// for about 10, 20 and 30 specimens.
class SpecimenTally {
public:
    // What one row's count adds: the number when held, and whether it has a "+".
    struct Count {
        double specimens = 0;
        bool approximate = false;
    };
    // numero as stored (padded) in the list's code page.
    static Count countOf(QByteArrayView numero);

    void add(bool inCollection, QByteArrayView numero) { add(inCollection, countOf(numero)); }
    void add(bool inCollection, const Count& count)
    {
        approximate_ = approximate_ || count.approximate;
        if (inCollection)
            total_ += count.specimens;
    }
    double total() const { return total_; }
    // Whether some row, held or not, has a "+" in its count.
    bool approximate() const { return approximate_; }
    // The total rounded to a whole number, "~" in front when approximate.
    QString text() const;

private:
    double total_ = 0;
    bool approximate_ = false;
};

// The number that a typed count begins with (leading blanks skipped, 0 when
// it begins with no number), as the checklist edits and the tally read it.
double leadingNumber(QByteArrayView text);
double leadingNumber(const QString& text);

// The tally over every row of a working list (or table) with in_coll and numero.
QString specimenCount(const dbf::RecordSource& list);

} // namespace model
