/*
 * Wraps the free expression functions and short-lived ParsedExpression objects; the two
 * calculating calls test result for null first, so a null pointer yields false with nothing
 * parsed.
 */
#include "subjects/CExpress.h"

bool CExpress::Check(QString& text) const
{
    std::u16string copy = text.toStdU16String();
    if (copy.size() > size_t(kMaxExpressionLength) || !CheckExpressionText(copy))
        return false;
    ReplaceExpressionConstants(copy);
    text = QString::fromStdU16String(copy);
    return true;
}

bool CExpress::Calc(double* result, QString text) const
{
    return result && ParsedExpression(text).Calc(*result);
}

bool CExpress::Evaluate(double* result, const QString& text, const QString& name, double value) const
{
    return result && ParsedExpression(text, name).Evaluate(value, *result);
}
