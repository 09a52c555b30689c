#pragma once
#include "platform/dbf/table.h"

#include <vector>

namespace model {
class Checklist;
}

namespace taxonomy::rules {

// The edit mark `selez` on the rows an open editing window works on: its
// taxon's row and, for the Italian modify window, the world twin. A working
// list shows its table's rows, so marking the table row marks the list row.
// The window sets the marks when it opens; every way of closing it clears them
// all. Tables are held by address and rows by number, which stay valid while
// the window is modal (nothing packs a table meanwhile). The marks are work
// state, not the user's data: they are no undoable change.
class EditMarks {
public:
    EditMarks() = default;
    // Clears what is still set; a failure there reaches the error hook.
    ~EditMarks();
    EditMarks(const EditMarks&) = delete;
    EditMarks& operator=(const EditMarks&) = delete;

    void mark(dbf::Table& table, int row);
    void mark(model::Checklist& checklist, int listRow); // the table row the list row shows
    // Clears one mark set here (Ok of the Italian modify window clears the
    // world twin's when it updates it); a row never marked here is left alone.
    void clear(dbf::Table& table, int row);
    // Clears every mark still set here; safe to call twice.
    void clearAll();
    bool empty() const { return marks_.empty(); }

private:
    struct Mark {
        dbf::Table* table;
        int row;
        bool operator==(const Mark&) const = default;
    };
    void add(const Mark& mark);
    void remove(const Mark& mark);
    void set(const Mark& mark, bool value);
    void forget(const Mark& mark);

    std::vector<Mark> marks_;
};

// Whether a row carries the mark.
bool isMarked(const dbf::RecordView& row);
// The first row not marked deleted that carries the mark, or -1 (the Italian
// modify window finds the world twin it updates this way).
int findMarked(const dbf::RecordSource& source);

} // namespace taxonomy::rules
