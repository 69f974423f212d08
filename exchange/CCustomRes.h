#pragma once
// A folder of the teacher's own resources ("CustomRes/Default" at first; the category menu
// chooses another subfolder of "CustomRes"): every file of it, a card each. The board's
// selection dropped on the panel becomes a file of its own there, named by the time; a card
// dragged onto the board is inserted by its kind (a saved object, a picture, a video...); the
// delete icon deletes the file, after asking.
//
// A saved object's card shows the object, a picture's the picture (made on a worker thread,
// a placeholder until then), any other file's its icon and name.

#include "exchange/CFileRes.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <map>
#include <memory>

class PageNode;
class PenNode;

class CCustomRes : public CFileRes {
public:
    static inline const QString kDefaultFolder = QStringLiteral("CustomRes/Default");

    CCustomRes();
    ~CCustomRes() override;

    void DrawItem(QPainter& g, int index) override;
    // Back to the first page; one item per file of the folder (full paths).
    void Reload() override;
    // The file's path, on its card.
    void BeginDrag() override;
    void RemoveItem(int index) override;

    // The object written as "<time stamp>.dat" into the folder (in the user's library); a
    // name already taken gets "-2", "-3"... The path, empty when the file could not be written.
    QString SaveObject(const PenNode& object);
    // The selection kept as one object in a file of its own; false when nothing was selected
    // or it could not be written.
    bool AddObjects(const PageNode& page);
    // The card of a file at that size: null while a picture's preview is being made.
    QImage RenderPreview(const QString& path, int width, int height);

private:
    // The cards of saved objects and other files, kept while the file is unchanged.
    struct Kept {
        QDateTime modified;
        QSize size;
        QImage card;
        bool made = false; // a damaged file is read once too
    };
    std::map<QString, Kept> cards;
};
