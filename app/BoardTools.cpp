// Board tools that work on the current page as a whole: tables from drawn lines, the fill
// tool, pinyin for a text, the cover tool's picture, the camera snapshot and the stroke-order
// animation.
#include "app/CVantoraDlg.h"

#include "platform/Paths.h"
#include "platform/Utilities.h"

int CVantoraDlg::CombineTable()
{
    return 0;
}

bool CVantoraDlg::PrepareCoverImage()
{
    // The old picture stays the tool's until a new one has loaded: a cancelled choice, or a
    // file that does not load, keeps the cover tool as it was.
    QImage shipped = LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/Cover.bmp")));
    if (!shipped.isNull()) {
        toolImage = std::move(shipped);
        return true;
    }
    return ChooseToolImage(0);
}

void CVantoraDlg::TakeCameraSnapshot() {}

void CVantoraDlg::PhoneticizeSelected()
{
    // Pinyin objects come with the Chinese-teaching objects; until then there is nothing to
    // build from the selected text.
}
