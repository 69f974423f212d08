#include "ui/CTableSettingDlg.h"

#include "board/FileNode.h"
#include "board/TextTable.h"
#include "ui/DialogButtons.h"
#include "ui/LanguageText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <climits>

namespace {

constexpr int kListedCounts = 15;

QComboBox* CountList(int controlId, int selected)
{
    auto* list = new QComboBox;
    list->setEditable(true);
    for (int i = 0; i < kListedCounts; ++i)
        list->insertItem(i, QString::number(i + 1));
    list->setCurrentIndex(selected);
    SetControlId(list, controlId);
    return list;
}

} // namespace

int LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    long long value = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
        value = std::min<long long>(value * 10 + (t[i].unicode() - u'0'), INT_MAX);
    return int(negative ? -value : value);
}

CTableSettingDlg::CTableSettingDlg(FileNode& b, QWidget* parent)
    : QDialog(parent), board(b), caption(new QLineEdit(QStringLiteral("Table"))), rows(CountList(kTableRowsId, 4)),
      columns(CountList(kTableColumnsId, 3))
{
    setWindowTitle(QStringLiteral("TableSetting"));
    SetControlId(this, 0);
    SetControlId(caption, kTableCaptionId);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Caption")), 0, 0);
    grid->addWidget(caption, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Row")), 1, 0);
    grid->addWidget(rows, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Column")), 2, 0);
    grid->addWidget(columns, 2, 1);
    auto* buttons = ButtonRow({{QStringLiteral("OK"), kTableOkId, [this] { OnOK(); }},
                               {QStringLiteral("Cancel"), kTableCancelId, [this] { reject(); }}});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    TranslateDialog(this, kTableDialogId);
}

void CTableSettingDlg::OnOK()
{
    const int r = LeadingNumber(rows->currentText());
    const int c = LeadingNumber(columns->currentText());
    if (r < 1 || c < 1) {
        board.Ask(board.Host().GetLanguageText(kTextTableSize), kAskOk);
        return;
    }
    if (board.InsertTable(caption->text(), std::min(r, kTableMaxCount), std::min(c, kTableMaxCount)))
        accept();
}
