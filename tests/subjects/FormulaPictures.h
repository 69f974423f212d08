#pragma once
// Formulas as the board receives them, and what their drawings hold: a tree made from a
// written-out root as a companion editor sends it, a board's formula, white pictures, the ink
// in them and the lines of ink one under another.

#include "board/DataStream.h"
#include "board/FileNode.h"
#include "board/PageNode.h"
#include "subjects/FormulaTree.h"
#include "subjects/PenNode_Formula.h"
#include "tests/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace formula {

// The root in the stored form of a whole formula (no box, value 0, no value row, no
// entries), read back as the board reads a message.
inline std::unique_ptr<FormulaTree> TreeOf(const CRowNode& root)
{
    DataStream s;
    root.Save(s);
    s.WriteRectEdges(0, 0, 0, 0).WriteFloat(0).WriteInt(0).WriteInt(0);
    s.Rewind();
    auto tree = std::make_unique<FormulaTree>();
    if (!tree->Load(s))
        return nullptr;
    return tree;
}

// A formula file of tests/data, read.
inline std::unique_ptr<FormulaTree> TreeFromFile(const char* name)
{
    const QByteArray bytes = ReadFileBytes(TestDataPath(QString::fromLatin1(name)));
    DataStream s(bytes.constData(), uint32_t(bytes.size()));
    auto tree = std::make_unique<FormulaTree>();
    if (bytes.isEmpty() || !tree->Load(s))
        return nullptr;
    return tree;
}

// The one object of the board's current page as a formula; null when it is not that.
inline const PenNode_Formula* OnlyFormula(const FileNode& board)
{
    const PageNode* page = board.GetCurrentPage();
    return page && page->GetObjectCount() == 1 ? dynamic_cast<const PenNode_Formula*>(page->GetObject(0)) : nullptr;
}

// A white picture with draw's drawing on it.
inline QImage Drawn(const std::function<void(QPainter&)>& draw, int width = 1000, int height = 700)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter g(&image);
    draw(g);
    g.end();
    return image;
}

inline bool IsInk(QRgb p)
{
    return qRed(p) < 250 || qGreen(p) < 250 || qBlue(p) < 250;
}

// The smallest box around every pixel that is not white; empty when there is none.
inline QRect InkBox(const QImage& image, const QRect& within = QRect())
{
    const QRect area = within.isNull() ? image.rect() : within.intersected(image.rect());
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The ink of the area alone, wherever it lies: two drawings of the same text at whole-pixel
// places give equal pictures.
inline QImage Ink(const QImage& image, const QRect& within = QRect())
{
    const QRect box = InkBox(image, within);
    return box.isEmpty() ? QImage() : image.copy(box);
}

// The lines of ink from the top down: the first and last row of each run of rows with ink.
inline std::vector<std::pair<int, int>> InkLines(const QImage& image)
{
    std::vector<std::pair<int, int>> lines;
    int start = -1;
    for (int y = 0; y <= image.height(); ++y) {
        bool ink = false;
        for (int x = 0; y < image.height() && x < image.width() && !ink; ++x)
            ink = IsInk(image.pixel(x, y));
        if (ink && start < 0)
            start = y;
        if (!ink && start >= 0) {
            lines.emplace_back(start, y - 1);
            start = -1;
        }
    }
    return lines;
}

} // namespace formula
