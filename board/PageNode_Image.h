#pragma once
// A page whose background is a picture, drawn fitted to the screen under the page's pan and
// zoom, on white. Without a picture (none given, or one that could not be loaded) it is white;
// a stored picture that could not be decoded is kept and saved unchanged.

#include "board/PageNode.h"

#include <QImage>
#include <memory>

class PageNode_Image : public PageNode {
public:
    PageNode_Image();
    ~PageNode_Image() override;

    void DrawBackground(QPainter& dc) override;
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;
    // Command 1 with one argument loads the picture from that file.
    void Command(int id, const QStringList& args) override;
    std::unique_ptr<PageNode> Clone() const override;

    // The page keeps its own copy; a null image changes nothing.
    void SetPicture(const QImage& image);
    const QImage* GetPicture() const { return picture.get(); }

protected:
    PageNode_Image(const PageNode_Image& other);

    std::unique_ptr<QImage> picture;
    // The stored bytes of a picture that could not be shown, saved as they were read.
    QByteArray undecoded;
};
