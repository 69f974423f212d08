#pragma once
// A media file (type 18) or a document file (PenNode_File, type 19) on the page: a blue
// frame with the file's name, and a play handle in the middle that asks the owner to play
// or open the file. The file's bytes travel inside the board document.

#include "board/PenNode.h"

// The play handle in the middle of the object.
constexpr int kHandlePlay = kHandleOwn;

class PenNode_Media : public PenNode {
public:
    PenNode_Media();
    std::unique_ptr<PenNode> Clone() const override;
    // The frame and the file's name as blue outlines; no state test.
    void Draw(QPainter& g) const override;
    // Nothing when hidden; the selection is drawn over the object.
    void DrawOnDevice(QPainter& dc) const override;
    void RecalcBounds() override {}
    // Frame, menu, scale and link handles (no rotate handle) and the play icon.
    void DrawSelection(QPainter& dc) const override;
    // kHandlePlay over the play handle, else the base codes.
    int HitTest(int x, int y) const override;
    void BeginHandle(int code) override;
    // Moves and scales only: these objects do not turn.
    void DragHandle(int x0, int y0, int x1, int y1) override;
    void Save(DataStream& stream) const override;
    // The stored file is written into a folder of its own in the temporary folder, so two
    // stored files of one name never overwrite each other.
    bool Load(DataStream& stream) override;
    void SetProperty(int id, const PropertyArgs& args) override;
    void SetAlpha(int) override {}

    void SetPath(const QString& value) { path = value; }
    const QString& GetPath() const { return path; }
    // The square of side `size` on the centre of the transformed bounds.
    CRect GetPlayHandleRect(int size) const;

protected:
    PenNode_Media(const PenNode_Media& other) = default;

private:
    QString path;
};

class PenNode_File : public PenNode_Media {
public:
    PenNode_File();
    std::unique_ptr<PenNode> Clone() const override;

protected:
    PenNode_File(const PenNode_File& other) = default;
};
