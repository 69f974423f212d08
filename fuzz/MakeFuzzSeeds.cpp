// Writes the seed documents of the fuzz targets into the folder given: one document per
// page kind, each page holding one object of every type the factory makes (so a new type
// is seeded as soon as it exists), objects and pages linking embedded files, a picture page
// with its picture and objects with their stamp and texture pictures; and one document with
// every kind of page at once. Into the second folder goes each object's own record behind
// the version byte of the object target.
#include "board/BoardDocument.h"
#include "board/DataStream.h"
#include "board/PageNode.h"
#include "board/PageNode_Image.h"
#include "board/PenNode.h"
#include "board/PenNode_Curve.h"
#include "board/PenNodeFactory.h"
#include "fuzz/FuzzSupport.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

constexpr int32_t kHighestTypeTried = 64;

QImage SmallPicture(QRgb colour)
{
    QImage picture(12, 8, QImage::Format_ARGB32);
    picture.fill(colour);
    QPainter(&picture).fillRect(2, 2, 4, 3, Qt::black);
    return picture;
}

void FillPage(PageNode& page, int32_t kind, const QString& linked)
{
    page.SetLink(linked);
    if (kind == kPageImage)
        static_cast<PageNode_Image&>(page).SetPicture(SmallPicture(0xff3080c0));
    for (int32_t type = 0; type <= kHighestTypeTried; ++type) {
        std::unique_ptr<PenNode> object = CreatePenNode(type);
        if (!object)
            continue;
        object->SetProperty(kPropertyStampImage, {SmallPicture(0xffc03030)});
        object->SetProperty(kPropertyTextureImage, {SmallPicture(0xff30c030)});
        object->SetColor(0xff000000u | uint32_t(type * 2654435761u));
        object->SetWidth(float(1 + type % 7));
        for (int i = 0; i < 6; ++i)
            object->AddPoint(float(20 + 40 * i + type), float(30 + 25 * (i % 3) + 3 * type), uint8_t(i != 3), uint32_t(1000 + 16 * i));
        object->SetRect(20 + type, 30 + type, 200 + type, 120 + type);
        if (type % 2 == 0)
            object->SetLink(linked);
        page.AddObject(std::move(object));
    }
}

bool WriteObjectSeeds(const QString& folder, const QString& linked)
{
    PageNode page;
    FillPage(page, kPagePlain, linked);
    bool ok = true;
    for (const auto& object : page.GetObjects()) {
        DataStream out;
        out.WriteByte(uint8_t(std::size(kBoardDocumentVersions) - 1)); // the newest version
        SavePenNode(out, *object);
        ok &= out.SaveToFile(JoinPath(folder, QStringLiteral("object-type-%1.seed").arg(object->GetType())));
    }
    return ok;
}

bool WriteDocument(const QString& path, const std::vector<int32_t>& kinds, const QString& linked)
{
    std::vector<std::unique_ptr<PageNode>> pages;
    for (int32_t kind : kinds) {
        pages.push_back(CreatePageNode(kind));
        FillPage(*pages.back(), kind, linked);
    }
    DataStream out(kDocumentStreamCapacity);
    WriteBoardDocument(out, pages, int32_t(pages.size()) - 1, BoardRecorder());
    return out.SaveToFile(path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakeFuzzSeeds <document folder> <object folder>\n");
        return 2;
    }
    PrepareFuzzing(&argc, &argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString objects = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    QDir().mkpath(objects);
    const QString linked = JoinPath(GetTempFolder(), QStringLiteral("note.txt"));
    if (!WriteFileAtomically(linked, "a file the board embeds\n"))
        return 1;
    bool ok = true;
    for (int32_t kind = kPagePlain; kind <= kPageTransparent; ++kind)
        ok &= WriteDocument(JoinPath(folder, QStringLiteral("page-kind-%1.tavdoc").arg(kind)), {kind}, linked);
    ok &= WriteDocument(JoinPath(folder, QStringLiteral("every-page-kind.tavdoc")),
                        {kPagePlain, kPageImage, kPageScreen, kPageTransparent}, linked);
    ok &= WriteObjectSeeds(objects, linked);
    return ok ? 0 : 1;
}
