#pragma once
// The settings of a function plot: the function text and its eight range values. OK hands
// them to the board, which gives them to the selected plot. A step of 0 or less, or a minimum
// not below its maximum, is refused with a message and the dialog stays open: such a range
// would draw nothing or never end.

#include "board/SubjectObjects.h"

#include <QDialog>
#include <array>

class QLineEdit;

constexpr int kCurveFunctionId = 1088;
constexpr int kCurveOkId = 1086;
constexpr int kCurveCancelId = 1087;
// The value edits in the order XMin, XMax, XStep, XZero, YMin, YMax, YStep, YZero.
constexpr std::array<int, 8> kCurveValueIds = {1089, 1090, 1091, 1092, 1093, 1094, 1097, 1098};

class CMathsCurveSettingDlg : public QDialog {
    Q_OBJECT
public:
    CMathsCurveSettingDlg(const MathsCurveSettings& settings, ISubjectDialogOwner& owner, QWidget* parent = nullptr);

    QLineEdit* FunctionEdit() const { return function; }
    QLineEdit* ValueEdit(int index) const { return values[size_t(index)]; }
    // What the edits say now; text that is no number reads as 0.
    MathsCurveSettings Read() const;
    // The text id of why the settings cannot make a plot; 0 when they can.
    static int Problem(const MathsCurveSettings& settings);
    // OK: the settings to the owner and result 1, or the problem told and the dialog kept open.
    void OnOK();

private:
    ISubjectDialogOwner& owner;
    QLineEdit* function;
    std::array<QLineEdit*, 8> values{};
};
