/*
 * Lays out one label and edit field per variable name at fixed positions and, on "Calculate",
 * gathers the typed texts into "name:value" strings.
 */
#include "ui/CFormulaDlg.h"

#include "ui/LanguageText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kRowPitch = 40;

} // namespace

CFormulaDlg::CFormulaDlg(const QStringList& names, QWidget* parent)
    : QDialog(parent), variables(names), calculate(new QPushButton(QStringLiteral("Calculate"), this))
{
    setWindowTitle(QStringLiteral("Formula"));
    SetControlId(this, 0);
    SetControlId(calculate, kFormulaCalculateId);
    const int n = int(variables.size());
    // Height and button follow the row count: three variables give a height of 200 and a button
    // from y = 140.
    setFixedSize(230, n * kRowPitch + 80);
    calculate->setGeometry(75, n * kRowPitch + 20, 80, 30);
    calculate->setDefault(true);
    connect(calculate, &QPushButton::clicked, this, [this] { OnCalculate(); });
    for (int i = 0; i < n; ++i) {
        auto* label = new QLabel(variables[i] + u':', this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // QRect's two-point form includes its second corner, hence the -1: this label is 20 wide
        // and 30 high.
        label->setGeometry(QRect(QPoint(20, 10 + kRowPitch * i), QPoint(40 - 1, 40 + kRowPitch * i - 1)));
        auto* edit = new QLineEdit(this);
        // All fields share one id; their place in edits ties them to their variable.
        SetControlId(edit, kFormulaValueId);
        edit->setGeometry(QRect(QPoint(60, 5 + kRowPitch * i), QPoint(200 - 1, 35 + kRowPitch * i - 1)));
        edits.push_back(edit);
    }
    TranslateDialog(this, kFormulaDialogId);
}

void CFormulaDlg::OnCalculate()
{
    // Cleared first, so a repeated call does not append. An empty field gives "x:".
    results.clear();
    for (size_t i = 0; i < edits.size(); ++i)
        results << variables[qsizetype(i)] + u':' + edits[i]->text();
    accept();
}
