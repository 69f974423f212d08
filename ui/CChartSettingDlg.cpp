#include "ui/CChartSettingDlg.h"

#include "platform/Utilities.h"
#include "ui/LanguageText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

namespace {

constexpr int kRowPitch = 35;
constexpr int kFirstRowTop = 80;
constexpr int kDialogWidth = 320;

QPushButton* Button(const QString& text, int id, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    SetControlId(b, id);
    return b;
}

QLineEdit* RowEdit(int id, int left, int row, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    SetControlId(edit, id);
    edit->setGeometry(QRect(QPoint(left, kFirstRowTop + kRowPitch * row), QPoint(left + 100 - 1, kFirstRowTop + 25 + kRowPitch * row - 1)));
    edit->show();
    return edit;
}

} // namespace

CChartSettingDlg::CChartSettingDlg(const ChartData* given, ISubjectDialogOwner& o, QWidget* parent)
    : QDialog(parent), data(given ? given->Clone() : std::make_unique<ChartData>()), owner(o), title(new QLineEdit(this)),
      rowCount(given ? int(given->Items().size()) : 1)
{
    setWindowTitle(QStringLiteral("Data Graph"));
    SetControlId(this, 0);
    (new QLabel(QStringLiteral("Title:"), this))->setGeometry(16, 14, 50, 22);
    SetControlId(title, kChartTitleId);
    title->setGeometry(70, 12, 160, 25);
    title->setText(data->GetTitle().isEmpty() ? QStringLiteral("Data Graph 1") : data->GetTitle());
    (new QLabel(QStringLiteral("Caption"), this))->setGeometry(16, 50, 100, 22);
    (new QLabel(QStringLiteral("Value"), this))->setGeometry(130, 50, 100, 22);
    auto* add = Button(QStringLiteral("+"), kChartAddRowId, this);
    auto* remove = Button(QStringLiteral("-"), kChartRemoveRowId, this);
    add->setGeometry(245, 12, 30, 25);
    remove->setGeometry(280, 12, 30, 25);
    connect(add, &QPushButton::clicked, this, [this] { AddRow(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveRow(); });
    const char* kindTexts[] = {"2D Histogram", "3D Histogram", "Pie Chart"};
    const int kindIds[] = {kChart2DId, kChart3DId, kChartPieId};
    for (int k = 0; k < 3; ++k) {
        kinds[size_t(k)] = Button(QString::fromLatin1(kindTexts[k]), kindIds[k], this);
        kinds[size_t(k)]->setGeometry(16 + 100 * k, 0, 95, 30);
        connect(kinds[size_t(k)], &QPushButton::clicked, this, [this, k] { OnKind(k); });
    }
    TranslateDialog(this, kChartDialogId);
    BuildRows();
}

CChartSettingDlg::~CChartSettingDlg() = default;

void CChartSettingDlg::BuildRows()
{
    for (QLineEdit* e : captions)
        delete e;
    for (QLineEdit* e : values)
        delete e;
    captions.clear();
    values.clear();
    setFixedSize(kDialogWidth, rowCount * kRowPitch + 150);
    for (QPushButton* b : kinds)
        b->move(b->x(), rowCount * kRowPitch + 93);
    const std::vector<DataItem>& items = data->Items();
    for (int i = 0; i < rowCount; ++i) {
        QLineEdit* caption = RowEdit(kChartFirstCaptionId + i, 16, i, this);
        QLineEdit* value = RowEdit(kChartFirstValueId + i, 130, i, this);
        if (size_t(i) < items.size()) {
            caption->setText(items[size_t(i)].caption);
            value->setText(FormatFloat(items[size_t(i)].value));
        } else {
            caption->setText(QStringLiteral("Item %1").arg(i + 1));
        }
        captions.push_back(caption);
        values.push_back(value);
    }
}

void CChartSettingDlg::StoreData()
{
    data->SetTitle(title->text());
    data->ClearItems();
    for (size_t i = 0; i < captions.size(); ++i)
        data->AddItem(captions[i]->text(), values[i]->text().trimmed().toFloat(), RandomColor());
}

void CChartSettingDlg::AddRow()
{
    StoreData();
    ++rowCount;
    BuildRows();
}

void CChartSettingDlg::RemoveRow()
{
    StoreData();
    if (rowCount > 0)
        --rowCount;
    BuildRows();
}

void CChartSettingDlg::OnKind(int kind)
{
    StoreData();
    data->SetKind(kind);
    owner.ApplyChartData(*data);
    accept();
}

QRgb CChartSettingDlg::RandomColor()
{
    // Drawn in this order: red, green, blue.
    const int r = std::rand() % 255;
    const int g = std::rand() % 255;
    const int b = std::rand() % 255;
    return qRgba(r, g, b, 255);
}
