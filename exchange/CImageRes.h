#pragma once
// The pictures of one folder of the resource library, shown as fitted previews. A preview
// dragged onto the board becomes a picture object there; the delete icon deletes the
// picture file, after asking. The folder starts as "PicRes"; the category menu switches it
// to one of its subfolders.
//
// Previews are made on a worker thread: a cell shows a placeholder until its picture
// arrives, so a folder of a thousand photographs lists at once.

#include "exchange/CFileRes.h"

#include <QString>

class CImageRes : public CFileRes {
public:
    static inline const QString kDefaultFolder = QStringLiteral("PicRes");

    CImageRes();
    ~CImageRes() override;

    void DrawItem(QPainter& g, int index) override;
    // Back to the first page; one item per file of the folder that opens as a picture.
    void Reload() override;
    // The picture itself, with its path.
    void BeginDrag() override;

    // Whether every visible cell shows its picture (or has none to show); the pictures of
    // those that do not are asked for.
    bool PicturesArrived();

    // Where a cell's picture is fitted: 5 px in from the cell's left and top, 10 from its
    // right and bottom.
    static CRect FitArea(int cellWidth, int cellHeight) { return CRect(5, 5, cellWidth - 10, cellHeight - 10); }
    // A cell waiting for its picture.
    static QImage Placeholder(int width, int height);

private:
    ThumbnailMaker& Previews() { return CFileRes::Previews(FitArea(itemWidth, itemHeight).ToQRect().size()); }
};
