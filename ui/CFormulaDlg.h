#pragma once
// The values of a formula's variables: one labelled field per variable and "Calculate", which
// ends the dialog with the "name:value" texts in variable order. The values are not checked
// here: the formula evaluates them.

#include <QDialog>
#include <QStringList>
#include <vector>

class QLineEdit;
class QPushButton;

constexpr unsigned kFormulaDialogId = 183;
constexpr int kFormulaCalculateId = 1074;
constexpr int kFormulaValueId = 1201;

class CFormulaDlg : public QDialog {
    Q_OBJECT
public:
    CFormulaDlg(const QStringList& variables, QWidget* parent = nullptr);

    QLineEdit* ValueEdit(int index) const { return edits[size_t(index)]; }
    QPushButton* CalculateButton() const { return calculate; }
    // "Calculate": the results taken, result 1.
    void OnCalculate();
    void GetResults(QStringList& out) const { out = results; }

private:
    QStringList variables;
    std::vector<QLineEdit*> edits;
    QPushButton* calculate;
    QStringList results;
};
