#pragma once
// Calculating a formula tree. Every node gives a single-precision value; a row turns its
// children into tokens (numbers as "%f" texts, operators as they are written) and four passes
// from left to right reduce them to one number: degree signs, the trigonometric functions
// (degrees), multiplication and division, addition and subtraction. Each intermediate number
// is carried as its six-decimal text, so every step rounds as that text does. A value that is
// not finite fails the calculation rather than being shown.

#include <QString>
#include <cstdint>
#include <vector>

// One token: a number's "%f" text, or an operator, function or sign.
struct CCalData {
    QString text;
    int32_t op = 0; // 1 for an operator, function or sign
    int IsOperator() const { return op == 1 ? 1 : 0; }
};
using CalTokenList = std::vector<CCalData>;

enum CalTokenKind : int {
    kCalUnknown = 0, kCalPlus = 1, kCalMinus = 2, kCalTimes = 3, kCalDivide = 4,
    kCalSin = 5, kCalCos = 6, kCalTan = 7, kCalCot = 8, kCalDegree = 9,
};

int GetCalTokenKind(const QString& text);
// Appends the token; a number right after a number is multiplied with it.
void AppendCalToken(CalTokenList& list, const QString& text, int op);
// Non-zero on success, value then set.
int EvaluateCalTokens(CalTokenList& list, float& value);

// The passes, called at each index in turn; zero stops the calculation with a failure. A pass
// that replaces tokens by their value moves index back by one, to go on right after it.
int ApplyDegreeSigns(CalTokenList& list, int& index);
int ApplyTrigFunctions(CalTokenList& list, int& index);
int ApplyMultiplyDivide(CalTokenList& list, int& index);
int ApplyAddSubtract(CalTokenList& list, int& index);

// The "%f" text of a value as the tokens carry it, and a token's text read as a number.
QString CalNumberText(float value);
float CalNumberValue(const QString& text);
