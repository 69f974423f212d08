#include "app/DesktopQueries.h"

bool ClickThroughMayEnd(std::optional<Qt::MouseButtons> buttons)
{
    return !buttons || !(*buttons & (Qt::LeftButton | Qt::RightButton));
}
