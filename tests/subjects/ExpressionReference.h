#pragma once
// The expression evaluator as plain text rewriting, step by step on the text itself: slow,
// and written apart from the evaluator so that the two can be compared. It fails where the
// evaluator fails by design: on values that are not finite and on over-long texts.

#include <QString>

namespace reference {

bool Check(QString& text);
bool Calc(double* result, QString text);
bool Evaluate(double* result, QString text, const QString& name, double value);

} // namespace reference
