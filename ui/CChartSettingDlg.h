#pragma once
// The data of a chart: a title and rows of caption and value, whose number "+" and "-"
// change (never below none). One of three buttons picks the kind of chart, hands the data to
// the board and closes the dialog; closing it otherwise changes nothing. The dialog works on
// its own copy of the data, and every row gets a new random colour each time it is stored.

#include "board/SubjectObjects.h"

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;

constexpr unsigned kChartDialogId = 187;
constexpr int kChartTitleId = 1090;
constexpr int kChartAddRowId = 1093;
constexpr int kChartRemoveRowId = 1094;
constexpr int kChart2DId = 1010;
constexpr int kChart3DId = 1095;
constexpr int kChartPieId = 1096;
constexpr int kChartFirstCaptionId = 1300;
constexpr int kChartFirstValueId = 1400;

class CChartSettingDlg : public QDialog {
    Q_OBJECT
public:
    // data: copied; none starts a new chart with one row.
    CChartSettingDlg(const ChartData* data, ISubjectDialogOwner& owner, QWidget* parent = nullptr);
    ~CChartSettingDlg() override;

    const ChartData& Data() const { return *data; }
    int RowCount() const { return rowCount; }
    QLineEdit* TitleEdit() const { return title; }
    QLineEdit* CaptionEdit(int row) const { return captions[size_t(row)]; }
    QLineEdit* ValueEdit(int row) const { return values[size_t(row)]; }
    QPushButton* KindButton(int kind) const { return kinds[size_t(kind)]; }

    // The rows made again from the data, the window sized to them.
    void BuildRows();
    // The edits into the data: title, then one item per row (no number reads as 0).
    void StoreData();
    void AddRow();
    void RemoveRow();
    // A kind button: stored, kind set, handed to the owner, result 1.
    void OnKind(int kind);

protected:
    // Opaque; red, green and blue each 0 to 254.
    virtual QRgb RandomColor();

private:
    std::unique_ptr<ChartData> data;
    ISubjectDialogOwner& owner;
    QLineEdit* title;
    std::vector<QLineEdit*> captions;
    std::vector<QLineEdit*> values;
    std::array<QPushButton*, 3> kinds{};
    int rowCount = 1;
};
