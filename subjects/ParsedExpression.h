#pragma once
// An expression text read once, for evaluating many times (a function plot evaluates its
// function for every point of every drawing).
//
// The values are those of rewriting the text step by step: the innermost bracket group, then
// the innermost function call, then one operation at a time, each result printed back into
// the text with "%f" (six decimals, "%d" for sign) and the shorter text evaluated again. The
// printed texts decide more than the rounding: a negative result after "*" or "/" is
// multiplied or divided at once with the operand before it, a result written next to a word
// joins it ("2(3)" is 23), and so on. To give exactly those values without printing and
// reading texts, the text is kept as a list of tokens (operator characters, brackets, commas
// and words between them with their numeric reading) and the rewriting is done on the list.
//
// Reading once does the check of brackets and calls, the constants ("E" 2.71828, "PI"
// 3.1415926) and the reading of every number and name. A value that is not finite (a
// division by a tiny signed zero, a logarithm of zero, an overflow) fails the evaluation;
// so does a text longer than kMaxExpressionLength. Every step shortens the token list, so
// evaluation always ends.

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The value "%f" prints for value, read back: rounded to six decimals, half to even, its
// sign kept (-0.0000001 gives -0.0).
double RoundToSixDecimals(double value);

// The ten functions, numbered as the function finder numbers them.
enum ExpressionFunction : int8_t {
    kFunctionSin, kFunctionCos, kFunctionTan, kFunctionExp, kFunctionLog,
    kFunctionAsin, kFunctionAcos, kFunctionAtan, kFunctionSign, kFunctionPow,
    kFunctionCount
};
inline constexpr std::u16string_view kExpressionFunctionNames[kFunctionCount] = {
    u"sin", u"cos", u"tan", u"exp", u"log", u"asin", u"acos", u"atan", u"sign", u"pow"};

// Longer texts fail: the rewriting costs the square of the length.
inline constexpr int kMaxExpressionLength = 4096;

// The check of brackets and calls on a text, without replacing its constants: equal numbers
// of "(" and ")" and of "[" and "]", no empty "()" or "[]", neither ")" nor "]" first, and
// every call of a known name with a bracketed argument that holds "," exactly for "pow" and
// "log".
bool CheckExpressionText(std::u16string_view text);
// Every "E" becomes "2.71828", then every "PI" "3.1415926".
void ReplaceExpressionConstants(std::u16string& text);

class ParsedExpression {
public:
    ParsedExpression() = default;
    // The variable's name is replaced by the variable's value in each evaluation (plain,
    // case-sensitive text); an empty name stands for no variable.
    explicit ParsedExpression(const QString& text, const QString& variable = QString());

    // False when the text failed the check: every evaluation then fails.
    bool IsValid() const { return valid; }
    // False on any failure; result is then left as it was.
    bool Evaluate(double variableValue, double& result) const;
    bool Calc(double& result) const { return Evaluate(0.0, result); }

    // A character of the text as the rewriting sees it, or a word between such characters.
    // Sixteen bytes: the rewriting moves tokens at every step.
    struct Token {
        double value = 0.0;      // the number the word reads as
        int32_t text = -1;       // the word's text: >= 0 in the parsed words, <= -2 made while
                                 // evaluating, -1 the printed text of value
        char16_t ch = 0;         // + - * / ( ) [ ] , or kWord, or kVariable
        int8_t function = -1;    // a word that is exactly a function name
        uint8_t flags = 0;       // kHasName, kReadsAfterSign, kIntText
    };
    static constexpr uint8_t kHasName = 1;        // a word holding a function name anywhere
    static constexpr uint8_t kReadsAfterSign = 2; // a sign before the word reads its number (not "- 3")
    static constexpr uint8_t kIntText = 4;        // a value word printed with "%d"
    static constexpr char16_t kWord = 0;
    static constexpr char16_t kVariable = 1;

private:
    bool valid = false;
    // The variable touches a word: its printed text joins that word, so each evaluation
    // reads the whole text anew from the pieces between the variable's places.
    bool variableJoinsWords = false;
    bool hasVariable = false;
    std::vector<Token> tokens;
    std::vector<std::u16string> words;
    std::vector<std::u16string> pieces;
};
