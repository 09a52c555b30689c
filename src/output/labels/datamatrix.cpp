#include "datamatrix.h"

#ifdef VARDELIO_HAVE_DMTX
#include <dmtx.h>
#endif

namespace output::labels {

bool dataMatrixAvailable()
{
#ifdef VARDELIO_HAVE_DMTX
    return true;
#else
    return false;
#endif
}

DataMatrix encodeDataMatrix(const QByteArray& text)
{
    DataMatrix symbol;
#ifdef VARDELIO_HAVE_DMTX
    if (text.isEmpty())
        return symbol;
    DmtxEncode* encode = dmtxEncodeCreate();
    if (!encode)
        return symbol;
    dmtxEncodeSetProp(encode, DmtxPropSizeRequest, DmtxSymbolSquareAuto);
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
    dmtxEncodeDestroy(&encode);
#else
    static_cast<void>(text);
#endif
    return symbol;
}

} // namespace output::labels
