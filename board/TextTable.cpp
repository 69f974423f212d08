/*
 * Finds English defaults by id through a hash built on the first call, which points into the
 * constant table's rows.
 */
#include "board/TextTable.h"

#include <QHash>

QString EnglishText(int textId)
{
    static const QHash<int, const LanguageTextRow*> index = [] {
        QHash<int, const LanguageTextRow*> h;
        for (const LanguageTextRow& row : kLanguageTexts)
            h.insert(row.id, &row);
        return h;
    }();
    const LanguageTextRow* row = index.value(textId, nullptr);
    return row ? QString::fromUtf8(row->english) : QString();
}
