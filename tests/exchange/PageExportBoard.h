#pragma once
// A board of numbered pages for the export tests: page i holds one thick red stroke across the
// page at MarkRow(i), so a picture of a page tells which page it is (MarkRowOf).

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "tests/board/FakeBoardWindow.h"

#include <QImage>
#include <QString>
#include <vector>

class PageExportBoard : public FileNode {
public:
    explicit PageExportBoard(int pages)
    {
        Init(&window, this, this);
        SetHost(&host);
        for (int i = 0; i < pages; ++i) {
            NewPage(0xFFFFFFFF);
            auto stroke = CreatePenNode(kTypeCurve);
            for (int x = 100; x <= 700; x += 50)
                stroke->PenNode::AddPoint(float(x), float(MarkRow(i)), uint8_t(1), 0u);
            stroke->SetWidth(8.0f);
            stroke->SetColor(0xFFFF0000);
            AddObject(std::move(stroke), 0);
        }
        SetCurrentPage(0);
    }
    static int MarkRow(int page) { return 60 + 24 * (page % 20); }
    // The middle row of the red mark down the picture's middle column, in the board's rows
    // (the picture may be scaled); -1 without one.
    static int MarkRowOf(const QImage& picture, int boardHeight = 600)
    {
        const int x = picture.width() / 2;
        const auto red = [&](int y) {
            const QRgb c = picture.pixel(x, y);
            return qRed(c) > 160 && qGreen(c) < 110 && qBlue(c) < 110;
        };
        int top = 0;
        while (top < picture.height() && !red(top))
            ++top;
        if (top == picture.height())
            return -1;
        int bottom = top;
        while (bottom + 1 < picture.height() && red(bottom + 1))
            ++bottom;
        return int((top + bottom) / 2.0 * boardHeight / picture.height() + 0.5);
    }
    std::vector<PageNode*> Pages() const
    {
        std::vector<PageNode*> pages;
        for (int i = 0; i < GetPageCount(); ++i)
            pages.push_back(GetPage(i));
        return pages;
    }
    struct Host : IBoardHost {
        explicit Host(PageExportBoard& board) : board(board) {}
        int32_t Ask(const QString& text, int32_t) override
        {
            board.told.push_back(text);
            return kAnswerOk;
        }
        PageExportBoard& board;
    } host{*this};
    FakeBoardWindow window{800, 600};
    std::vector<QString> told;
};
