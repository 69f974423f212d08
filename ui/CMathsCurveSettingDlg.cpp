/*
 * Shows the settings of a plot as one text and eight number edits, and hands them on only when
 * they pass a check. The labels, the control ids, the edits and the pointers from Fields share one
 * index order, so a change of order in one has to be made in all of them. OnOK reads the edits,
 * checks the result and then either has the owner show the problem or applies the settings and
 * closes.
 */
#include "ui/CMathsCurveSettingDlg.h"

#include "board/FileNode.h"
#include "board/TextTable.h"
#include "ui/DialogButtons.h"
#include "ui/LanguageText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr const char* kValueLabels[8] = {"XMin:", "XMax:", "XStep:", "XZero:", "YMin:", "YMax:", "YStep:", "YZero:"};

// The pointers lead into s itself, so they may be used only while that object lives.
std::array<float*, 8> Fields(MathsCurveSettings& s)
{
    return {&s.xMin, &s.xMax, &s.xStep, &s.xZero, &s.yMin, &s.yMax, &s.yStep, &s.yZero};
}

} // namespace

CMathsCurveSettingDlg::CMathsCurveSettingDlg(const MathsCurveSettings& settings, ISubjectDialogOwner& o, QWidget* parent)
    : QDialog(parent), owner(o), function(new QLineEdit(settings.function))
{
    setWindowTitle(QStringLiteral("MathsCurveSetting"));
    SetControlId(function, kCurveFunctionId);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Function:")), 0, 0);
    grid->addWidget(function, 0, 1, 1, 3);
    // Fields needs an object it may write to, hence a copy of the const settings.
    MathsCurveSettings copy = settings;
    const auto fields = Fields(copy);
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = new QLineEdit(QString::asprintf("%.1f", double(*fields[i])));
        SetControlId(values[i], kCurveValueIds[i]);
        // X values in the left pair of columns, Y values in the right.
        const int row = 1 + int(i % 4), column = i < 4 ? 0 : 2;
        // Row 0 holds the function, so index 5 (YMax) has its label in row 2, column 2 and its
        // edit in column 3.
        grid->addWidget(new QLabel(QString::fromLatin1(kValueLabels[i])), row, column);
        grid->addWidget(values[i], row, column + 1);
    }
    auto* buttons = ButtonRow({{QStringLiteral("OK"), kCurveOkId, [this] { OnOK(); }},
                               {QStringLiteral("Cancel"), kCurveCancelId, [this] { reject(); }}});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

MathsCurveSettings CMathsCurveSettingDlg::Read() const
{
    MathsCurveSettings s;
    s.function = function->text();
    const auto fields = Fields(s);
    // The conversion expects a decimal point whatever the system's language: "1.5" is read, "1,5"
    // counts as no number.
    for (size_t i = 0; i < values.size(); ++i)
        *fields[i] = values[i]->text().trimmed().toFloat(); // no number: 0
    return s;
}

int CMathsCurveSettingDlg::Problem(const MathsCurveSettings& s)
{
    // Written so that a value that is no number at all (NaN) is refused too.
    if (!(s.xStep > 0.0f) || !(s.yStep > 0.0f))
        return kTextCurveStep;
    // Equal limits are refused too, such as 5 and 5. The steps are tested first, so when both are
    // wrong the step is the problem told.
    if (!(s.xMin < s.xMax) || !(s.yMin < s.yMax))
        return kTextCurveRange;
    return 0;
}

void CMathsCurveSettingDlg::OnOK()
{
    const MathsCurveSettings s = Read();
    if (const int problem = Problem(s)) {
        owner.Ask(LoadLanguageText(problem), kAskOk);
        return;
    }
    owner.ApplyMathsCurveSettings(s);
    accept();
}
