#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace output {

// What a typed list name gives: the file in the folder Liste and the title
// line (the name without folder and extension).
struct ListFileName {
    QString path;        // absolute
    QString shownPath;   // "Liste\name.txt", as the messages name it
    QString title;
};

// Blanks inside a typed name: the collection list keeps them, the checklist
// list turns them into "_".
enum class NameBlanks { Keep, Underscore };

// The outcome of reading a typed name: the file, or why it cannot be one.
struct ListNameCheck {
    std::optional<ListFileName> file;
    QString refusal; // Italian, for a warning box; empty when file is set
};

// Trailing blanks are dropped. A name that would leave Liste (a folder
// separator, "..", a drive), that holds a character the file systems of
// Windows refuse or that Windows-1252 has no byte for, a device name of
// Windows or an over-long name is refused. The empty name gives ".txt".
ListNameCheck checkListName(const QString& appDir, const QString& typed, NameBlanks blanks);

// The first character of the text that Windows-1252 cannot hold, as a
// refusal message naming it; nullopt when every character fits. The saved
// lists are written in that code page, as the older version wrote them.
std::optional<QString> unwritableInList(const QString& text);

class ListWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the lines as the older version did: every line preceded by a
// carriage return and a line feed (so a new file begins with an empty line
// and appended text starts on a fresh line), in Windows-1252. A new or
// overwritten file is replaced whole; an append that fails leaves the old
// content as it was. Throws ListWriteError.
void writeListFile(const QString& path, const QStringList& lines, bool append);

} // namespace output
