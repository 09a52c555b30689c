#pragma once
#include "platform/dbf/rowset.h"
#include "platform/dbf/table.h"

#include <variant>
#include <vector>

namespace taxonomy::rules {

// The edit mark `selez` on the rows an open editing window works on: its table
// row, its working-list row and, for the Italian modify window, the world twin.
// The window sets the marks when it opens; every way of closing it clears them
// all. Tables and lists are held by address and rows by number, which stay
// valid while the window is modal (the main window owns both, and nothing
// packs a table or removes list rows meanwhile).
class EditMarks {
public:
    EditMarks() = default;
    // Clears what is still set; a failure there reaches the error hook.
    ~EditMarks();
    EditMarks(const EditMarks&) = delete;
    EditMarks& operator=(const EditMarks&) = delete;

    void mark(dbf::Table& table, int row);
    void mark(dbf::RowSet& list, int row);
    // Clears one mark set here (Ok of the Italian modify window clears the
    // world twin's when it updates it); a row never marked here is left alone.
    void clear(dbf::Table& table, int row);
    void clear(dbf::RowSet& list, int row);
    // Clears every mark still set here; safe to call twice.
    void clearAll();
    bool empty() const { return marks_.empty(); }

private:
    struct Mark {
        std::variant<dbf::Table*, dbf::RowSet*> target;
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
// Clears the mark in every row (the main window, when it opens and closes, and
// at every world-list rebuild). Only rows that carry it are written.
void clearAllMarks(dbf::Table& table);

} // namespace taxonomy::rules
