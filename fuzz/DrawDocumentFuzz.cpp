// Arbitrary bytes opened as a board document, then every page drawn into a picture the way
// the board draws it: whatever a document holds, drawing it must stay defined.
#include "board/BoardDocument.h"
#include "board/DataStream.h"
#include "board/PageNode.h"
#include "fuzz/FuzzSupport.h"

#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    PrepareFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    BoardDocument document;
    DataStream in(data, uint32_t(size));
    if (ReadBoardDocument(in, nullptr, nullptr, document) != DocumentRead::Ok)
        return 0;
    // Small, so that a run covers many documents; the page still spans many pixel rows.
    static QImage picture(320, 240, QImage::Format_ARGB32_Premultiplied);
    for (const auto& page : document.pages) {
        picture.fill(Qt::transparent);
        QPainter g(&picture);
        page->Draw(g);
    }
    return 0;
}
