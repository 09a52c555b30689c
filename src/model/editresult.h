#pragma once
#include <QString>

namespace model {

enum class EditOutcome {
    Refused,   // nothing written: the row takes no value now, or the value does not fit (message says why)
    Unchanged, // the value was already stored
    Written,   // written to the table, and so to every working list showing the row
};

// What an edit did, with the Italian message to show when it was refused for
// a reason the user must hear (a character or a length the table cannot hold,
// a failed write). Silent refusals (the control row, an offer without the
// taxon held) carry no message.
struct EditResult {
    static constexpr EditOutcome Refused = EditOutcome::Refused;
    static constexpr EditOutcome Unchanged = EditOutcome::Unchanged;
    static constexpr EditOutcome Written = EditOutcome::Written;

    EditOutcome outcome = EditOutcome::Refused;
    QString message;

    EditResult(EditOutcome outcome = EditOutcome::Refused, QString message = {})
        : outcome(outcome), message(std::move(message))
    {
    }
    bool operator==(EditOutcome other) const { return outcome == other; }
    bool written() const { return outcome == EditOutcome::Written; }
    // A refusal the user must be told of.
    bool hasMessage() const { return !message.isEmpty(); }
};

// Title and icon of the message box of a refused value.
inline QString refusalTitle() { return QStringLiteral("Attenzione"); }

} // namespace model
