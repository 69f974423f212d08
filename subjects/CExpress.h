#pragma once
// The evaluator of one-line expression texts typed by the user, such as "sin[X]*X": numbers,
// "+ - * /", "(...)", the functions sin, cos, tan (degrees), exp, log[base,x], asin, acos,
// atan (degrees), sign and pow[a,b], and the constants E and PI. It holds nothing; each call
// reads its text anew. A caller that evaluates one text many times keeps a ParsedExpression.

#include "subjects/ParsedExpression.h"

#include <QString>

class CExpress {
public:
    CExpress() = default;
    virtual ~CExpress() = default;

    // Checks the brackets and calls of text; on success its constants are replaced in place
    // ("sin[PI]" becomes "sin[3.1415926]"). A failed check leaves text unchanged.
    bool Check(QString& text) const;
    // The value of text; false on any failure, result then not to be used.
    bool Calc(double* result, QString text) const;
    // The value of text with every occurrence of name replaced by value.
    bool Evaluate(double* result, const QString& text, const QString& name, double value) const;
};
