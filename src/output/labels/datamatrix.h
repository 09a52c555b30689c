#pragma once
#include <QByteArray>
#include <vector>

namespace output::labels {

// The modules of a square ECC 200 Data Matrix symbol (libdmtx), rows from
// the top, true for a dark module; no quiet zone. Empty when the text cannot
// be encoded.
struct DataMatrix {
    int size = 0; // modules across and down
    std::vector<bool> dark; // size × size, row by row

    bool isEmpty() const { return size == 0; }
    bool at(int row, int column) const { return dark[size_t(row) * size + column]; }
};
DataMatrix encodeDataMatrix(const QByteArray& text);

} // namespace output::labels
