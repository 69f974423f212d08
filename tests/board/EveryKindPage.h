#pragma once
// A page holding one object of every kind the installed rows make, side by side, each with what
// it stores and shows (points or a rectangle, a text, a picture, a film and a talk in folder,
// a cover scratched, a table with a cell's text), for tests that take a whole board through a
// file and back.

#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNode_Cover.h"
#include "board/PenNode_Table.h"
#include "board/PropertyIds.h"
#include "board/TypeTable.h"
#include "platform/CRect.h"
#include "platform/Paths.h"
#include "tests/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>
#include <QString>
#include <cstdint>
#include <vector>

// The kinds put on the page, in the page's order; the film and the talk are written into folder.
inline std::vector<int32_t> FillPageWithEveryKind(PageNode& page, const QString& folder)
{
    const QString film = JoinPath(folder, QStringLiteral("film.avi"));
    const QString talk = JoinPath(folder, QStringLiteral("talk.ppt"));
    EXPECT_TRUE(WriteFileBytes(film, "film bytes"));
    EXPECT_TRUE(WriteFileBytes(talk, "talk bytes"));
    QImage picture(12, 8, QImage::Format_ARGB32);
    picture.fill(qRgb(30, 60, 90));
    std::vector<int32_t> kinds;
    for (const TypeRow* installed : TypeRows()) {
        const TypeRow& row = *installed;
        if (!row.make)
            continue;
        std::unique_ptr<PenNode> object = row.make();
        const int32_t at = 40 * int32_t(kinds.size());
        switch (row.number) {
        case kTypeCombination: {
            const auto member = FindTypeRow(kTypeCurve)->make();
            member->AddPoint(at, 10, 1, 0);
            member->AddPoint(at + 30, 40, 1, 1);
            member->RecalcBounds(); // as the page it came from gave it
            object->SetProperty(kPropertyAddToGroup, {static_cast<const PenNode*>(member.get())});
            break;
        }
        case kTypeText: object->SetProperty(kPropertyText, {QStringLiteral("words")}); break;
        case kTypePicture: object->SetProperty(kPropertyPictureImage, {picture}); break;
        case kTypeMedia: object->SetProperty(kPropertyMediaPath, {film}); break;
        case kTypeFile: object->SetProperty(kPropertyMediaPath, {talk}); break;
        case kTypeCover: object->SetProperty(kPropertyTextureImage, {picture}); break;
        default: break;
        }
        if (row.creation == Creation::ByPoints || row.number == kTypePolyline) {
            object->AddPoint(at, 100, 1, 0);
            object->AddPoint(at + 30, 140, 1, 1);
        } else if (row.number != kTypeCombination) {
            object->SetProperty(kPropertyRect, {CRect(at, 200, at + 120, 300)});
        }
        if (auto* cover = dynamic_cast<PenNode_Cover*>(object.get())) {
            cover->BuildCoverBitmap();
            cover->EraseRect(at, 200, at + 30, 230);
        }
        if (auto* table = dynamic_cast<PenNode_Table*>(object.get())) {
            EXPECT_TRUE(table->SetRowsColumns(2, 3));
            table->BeginHandle(PenNode_Table::CellCode(4));
            EXPECT_TRUE(table->SetSelectedCellText(QStringLiteral("cell")));
            table->DeselectCells(); // a table saved while a cell is edited opens with none
        }
        kinds.push_back(row.number);
        page.AddObject(std::move(object));
    }
    return kinds;
}
