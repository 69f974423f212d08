#pragma once
// What the lists of library files share: items that are the full paths of the files of one
// library folder (of one extension, or all), removed by deleting their file after asking,
// and pictures of them made on a worker thread. CLaunchRes adds the lists whose cards start
// something when pressed (the web links, the tools).

#include "exchange/CBaseRes.h"
#include "platform/ThumbnailMaker.h"

#include <QSize>
#include <QString>
#include <memory>

class CFileRes : public ResItems<QString> {
public:
    CFileRes();
    ~CFileRes() override;

    // Only that file, and only inside the library; one that cannot go still leaves the list.
    void RemoveItem(int index) override;
    bool RemovalAsks() const override { return true; }
    const QString& PathOf(int index) const { return items[size_t(index)]; }

protected:
    // The items become the folder's files (of that extension; every file when it is empty),
    // in name order, each as found in the library (the user's copy first).
    void ListFolder(const QString& extension = QString());
    // The maker of pictures that fit the box; a picture's arrival redraws the panel.
    ThumbnailMaker& Previews(QSize box);

private:
    std::unique_ptr<ThumbnailMaker> previews;
    QSize previewBox;
};

// A list whose cards show their file's icon and caption, and start something when pressed.
class CLaunchRes : public CFileRes {
public:
    void DrawItem(QPainter& g, int index) override;
    // The base's press; a press that lands on a card (not on its delete icon) starts it.
    bool OnMouseDown(int x, int y) override;

    // What the card of that item starts; true when it was started.
    virtual bool Launch(int index) = 0;

protected:
    // The card's caption and its size in points, and where it begins from the left.
    virtual QString Caption(const QString& path) const = 0;
    virtual float CaptionPoints() const = 0;
    virtual int CaptionLeft() const = 0;
};
