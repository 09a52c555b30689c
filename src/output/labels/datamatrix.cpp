/*
 * Encodes bytes as a square Data Matrix through libdmtx and copies the modules into a plain grid.
 * Empty input, a failed encoder or a refused text leaves the symbol empty.
 */
#include "datamatrix.h"

#include <dmtx.h>

namespace output::labels {

DataMatrix encodeDataMatrix(const QByteArray& text)
{
    DataMatrix symbol;
    if (text.isEmpty())
        return symbol;
    DmtxEncode* encode = dmtxEncodeCreate();
    if (!encode)
        return symbol;
    dmtxEncodeSetProp(encode, DmtxPropSizeRequest, DmtxSymbolSquareAuto);
    // A copy, because libdmtx takes a pointer to writable bytes and text is const.
    QByteArray data = text;
    if (dmtxEncodeDataMatrix(encode, int(data.size()), reinterpret_cast<unsigned char*>(data.data())) == DmtxPass) {
        const int sizeIdx = encode->region.sizeIdx;
        const int rows = dmtxGetSymbolAttribute(DmtxSymAttribSymbolRows, sizeIdx);
        const int columns = dmtxGetSymbolAttribute(DmtxSymAttribSymbolCols, sizeIdx);
        if (rows == columns && rows > 0) {
            symbol.size = rows;
            symbol.dark.resize(size_t(rows) * columns);
            // libdmtx counts its rows from the bottom.
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column)
                    symbol.dark[size_t(rows - 1 - row) * columns + column] =
                        (dmtxSymbolModuleStatus(encode->message, sizeIdx, row, column) & DmtxModuleOnRGB) != 0;
        }
    }
    // Reached whether or not the encoding passed; the modules are copied by now, so the symbol
    // outlives the encoder.
    dmtxEncodeDestroy(&encode);
    return symbol;
}

} // namespace output::labels
