/*
 * Supplies the host's English default text and one shared host with every default.
 */
#include "board/IBoardHost.h"

#include "board/TextTable.h"

QString IBoardHost::GetLanguageText(int32_t textId)
{
    return EnglishText(textId);
}

IBoardHost& NoBoardHost()
{
    static IBoardHost none;
    return none;
}
