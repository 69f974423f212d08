// A formula as the board meets one: laid out where the board places it and drawn onto a
// board-sized picture, as the page draws its objects.
#include "bench/FormulaSamples.h"
#include "subjects/FormulaLayout.h"
#include "subjects/PenNode_Formula.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

int CountNodes(const CMathNode& node)
{
    int count = 1;
    if (const auto* row = dynamic_cast<const CRowNode*>(&node))
        for (int i = 0; i < row->GetChildCount(); ++i)
            count += CountNodes(*row->GetChild(i));
    return count;
}

// Laid out from the board's place for formulas and drawn, plain or with its value display.
void BM_LayOutAndDrawAFormula(benchmark::State& state)
{
    CreateFormulaFonts(kBoardFormulaFontSize);
    const auto formula = formula_samples::FormulaOfNodes(int(state.range(0)));
    const bool withValues = state.range(1) != 0;
    if (withValues) {
        QStringList names;
        formula->GetVariables(names);
        QStringList values;
        for (const QString& name : names)
            values << name + QStringLiteral(":3");
        formula->SetVariableValues(values);
        formula->Evaluate();
    }
    QImage page(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter g(&page);
    SetFormulaColor(0xFFFF0000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(formula->Layout(CRect(400, 300, 410, 310)));
        if (withValues)
            formula->DrawWithValues(g);
        else
            formula->Draw(g);
    }
    state.counters["nodes"] = CountNodes(*formula->GetRoot());
}
BENCHMARK(BM_LayOutAndDrawAFormula)->ArgNames({"nodes", "values"})->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond);

} // namespace
