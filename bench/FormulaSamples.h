#pragma once
// Formulas for the benchmarks as a formula editor sends them: the quadratic formula, and sums
// of its kind of terms grown to a number of nodes.
#include "subjects/FormulaWriting.h"

#include <memory>

namespace formula_samples {

// (-b ± sqrt(b² - 4ac)) / 2a, or with another sign (+ calculates): 17 nodes.
inline MathNodePtr QuadraticFraction(const char16_t* sign = u"\u00B1")
{
    return MathFraction(MathRow(MathOperator(u"-"), MathIdentifier(u"b"), MathOperator(sign),
                                MathSquareRoot(MathRow(MathPower(MathIdentifier(u"b"), MathNumber(u"2")), MathOperator(u"-"),
                                                       MathNumber(u"4"), MathIdentifier(u"a"), MathIdentifier(u"c")))),
                        MathRow(MathNumber(u"2"), MathIdentifier(u"a")));
}

// x = the quadratic formula's fraction: 20 nodes.
inline std::unique_ptr<FormulaTree> QuadraticFormula(const char16_t* sign = u"\u00B1")
{
    return WrittenFormula(MathRow(MathIdentifier(u"x"), MathOperator(u"="), QuadraticFraction(sign)));
}

// y = the quadratic fraction + (x + 1)³ + the quadratic fraction ... until the formula has
// at least that many nodes.
inline std::unique_ptr<FormulaTree> FormulaOfNodes(int nodes)
{
    auto root = MathRow(MathIdentifier(u"y"), MathOperator(u"="));
    int count = 3;
    for (int term = 0; count < nodes; ++term) {
        if (term) {
            (void)root->AddChild(MathOperator(u"+"));
            ++count;
        }
        if (term % 2 == 0) {
            (void)root->AddChild(QuadraticFraction());
            count += 17;
        } else {
            (void)root->AddChild(MathPower(MathFenced(u"()", MathRow(MathIdentifier(u"x"), MathOperator(u"+"), MathNumber(u"1"))),
                                           MathNumber(u"3")));
            count += 7;
        }
    }
    return WrittenFormula(std::move(root));
}

} // namespace formula_samples
