#include "subjects/ParsedExpression.h"

#include "platform/NumberText.h"

#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
// clang takes the clones only from a declaration before the first call.
__attribute__((target_clones("fma", "default"))) double RoundToSixDecimals(double value);
#endif

namespace {

using Token = ParsedExpression::Token;
constexpr char16_t kWord = ParsedExpression::kWord;
constexpr uint8_t kHasName = ParsedExpression::kHasName;
constexpr uint8_t kReadsAfterSign = ParsedExpression::kReadsAfterSign;
constexpr uint8_t kIntText = ParsedExpression::kIntText;
static_assert(sizeof(Token) == 16);

// Pi as the degree conversions use it.
constexpr double kDegreePi = 3.1415926;
// The check overwrites what it has counted or reduced with a character that means nothing.
constexpr char16_t kNeutral = u'#';

bool IsOperator(char16_t c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/';
}

bool IsStructural(char16_t c)
{
    return IsOperator(c) || c == u'(' || c == u')' || c == u'[' || c == u']' || c == u',';
}

// A function's name runs back from its "[" to one of these.
bool IsNameStop(char16_t c)
{
    return c == u'+' || c == u'-' || c == u'(' || c == u'[' || c == u'*' || c == u'/';
}

bool ContainsFunctionName(std::u16string_view text)
{
    for (const auto name : kExpressionFunctionNames) {
        if (text.find(name) != std::u16string_view::npos)
            return true;
    }
    return false;
}

int FunctionOf(std::u16string_view name)
{
    for (int f = 0; f < kFunctionCount; ++f) {
        if (name == kExpressionFunctionNames[f])
            return f;
    }
    return -1;
}

std::u16string Latin1(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

std::u16string ValueText(double value, bool intText)
{
    return Latin1(intText ? FormatInt((long long)value) : FormatFixed6(value));
}

// Counts one kind of bracket; an empty pair fails.
bool CheckBracketPairs(std::u16string& copy, char16_t open, char16_t close)
{
    int opens = 0;
    for (size_t at = copy.find(open); at != std::u16string::npos; at = copy.find(open)) {
        if (at + 1 < copy.size() && copy[at + 1] == close)
            return false;
        copy[at] = kNeutral;
        ++opens;
    }
    int closes = 0;
    for (size_t at = copy.find(close); at != std::u16string::npos; at = copy.find(close)) {
        copy[at] = kNeutral;
        ++closes;
    }
    return opens == closes;
}

Token WordToken(std::u16string_view text, int32_t index)
{
    Token w;
    w.ch = kWord;
    w.text = index;
    w.value = ParseDoublePrefix(text.data(), int(text.size()));
    std::u16string signedText = u"-";
    signedText += text;
    const double negated = ParseDoublePrefix(signedText.data(), int(signedText.size()));
    if (std::signbit(negated) || std::isnan(negated))
        w.flags |= kReadsAfterSign;
    if (ContainsFunctionName(text))
        w.flags |= kHasName;
    w.function = int8_t(FunctionOf(text));
    return w;
}

Token CharToken(char16_t c)
{
    Token t;
    t.ch = c;
    return t;
}

// Splits text into characters that the rewriting looks at and words between them; the
// words' texts go to pool (a pool made while evaluating numbers its words from -2 down).
void Tokenize(std::u16string_view text, std::vector<Token>& out, std::vector<std::u16string>& pool, bool madePool)
{
    size_t i = 0;
    while (i < text.size()) {
        if (IsStructural(text[i])) {
            out.push_back(CharToken(text[i++]));
            continue;
        }
        size_t j = i;
        while (j < text.size() && !IsStructural(text[j]))
            ++j;
        const int32_t n = int32_t(pool.size());
        pool.emplace_back(text.substr(i, j - i));
        out.push_back(WordToken(pool.back(), madePool ? -2 - n : n));
        i = j;
    }
}

double FunctionValue(int function, double a, double b)
{
    switch (function) {
    case kFunctionSin: return std::sin(a * kDegreePi / 180.0);
    case kFunctionCos: return std::cos(a * kDegreePi / 180.0);
    case kFunctionTan: return std::tan(a * kDegreePi / 180.0);
    case kFunctionExp: return std::exp(a);
    case kFunctionLog: return std::log(b) / std::log(a);
    case kFunctionAsin: return std::asin(a) * 180.0 / kDegreePi;
    case kFunctionAcos: return std::acos(a) * 180.0 / kDegreePi;
    case kFunctionAtan: return std::atan(a) * 180.0 / kDegreePi;
    case kFunctionSign: return a < 0 ? -1.0 : (a > 0 ? 1.0 : 0.0);
    case kFunctionPow: return std::pow(a, b);
    default: return std::nan("");
    }
}

// The rewriting of one token list. Each function works on a range [b, e) that is a text of
// its own (its first token is position 0), shortens it in place and moves e accordingly.
class Rewriter {
public:
    Rewriter(std::vector<Token>& tokens, const std::vector<std::u16string>& words, std::vector<std::u16string>& made)
        : t(tokens), words(words), made(made)
    {
    }

    bool Run(double& out)
    {
        int e = int(t.size());
        return ReduceBrackets(0, e, out);
    }

private:
    // Bracket groups from the innermost (the last "(" and the first ")" after it).
    bool ReduceBrackets(int b, int& e, double& out)
    {
        for (;;) {
            int open = -1;
            for (int k = e - 1; k >= b; --k) {
                if (t[k].ch == u'(') {
                    open = k;
                    break;
                }
            }
            if (open < 0)
                return EvalFunctions(b, e, out);
            int close = -1;
            for (int k = open + 1; k < e; ++k) {
                if (t[k].ch == u')') {
                    close = k;
                    break;
                }
            }
            if (close < 0)
                return false;
            double value = 0;
            if (!EvalSub(&Rewriter::EvalFunctions, open + 1, close, e, value))
                return false;
            if (!Splice(b, e, open, close, value, false))
                return false;
        }
    }

    // Function calls from the innermost (the first "]" and the nearest "[" before it).
    bool EvalFunctions(int b, int& e, double& out)
    {
        for (;;) {
            bool named = false;
            for (int k = b; k < e && !named; ++k)
                named = t[k].ch == kWord && (t[k].flags & kHasName);
            if (!named)
                return EvalArithmetic(b, e, out);
            int close = -1;
            for (int k = b; k < e; ++k) {
                if (t[k].ch == u']') {
                    close = k;
                    break;
                }
            }
            if (close < 0)
                return false;
            int open = -1;
            for (int k = close - 1; k >= b; --k) {
                if (t[k].ch == u'[') {
                    open = k;
                    break;
                }
            }
            if (open < 0)
                return false;
            // The name is everything back to a stop: a single word, or it is no function.
            const int name = open - 1;
            if (name < b || t[name].ch != kWord || t[name].function < 0)
                return false;
            if (name > b && !IsNameStop(t[name - 1].ch))
                return false;
            const int function = t[name].function;
            double a = 0, second = 0;
            if (function == kFunctionLog || function == kFunctionPow) {
                int comma = -1;
                for (int k = open + 1; k < close; ++k) {
                    if (t[k].ch == u',') {
                        comma = k;
                        break;
                    }
                }
                if (comma < 0)
                    return false;
                // the second argument first: shortening it leaves the first where it is
                if (!EvalSub(&Rewriter::EvalArithmetic, comma + 1, close, e, second))
                    return false;
                const int commaBefore = comma;
                if (!EvalSub(&Rewriter::EvalArithmetic, open + 1, comma, e, a))
                    return false;
                close += comma - commaBefore;
            } else if (!EvalSub(&Rewriter::EvalArithmetic, open + 1, close, e, a)) {
                return false;
            }
            if (function == kFunctionPow && a < 0 && std::fabs(second - 0.5) < 1e-6)
                return false;
            const double value = FunctionValue(function, a, second);
            if (!std::isfinite(value))
                return false;
            if (!Splice(b, e, name, close, value, function == kFunctionSign))
                return false;
        }
    }

    // One operation at a time: the leftmost "*" or "/", else the leftmost "+" or "-" after
    // the first character.
    bool EvalArithmetic(int b, int& e, double& out)
    {
        for (;;) {
            if (b >= e)
                return false;
            int i = -1;
            for (int k = b; k < e; ++k) {
                if (t[k].ch == u'*' || t[k].ch == u'/') {
                    i = k;
                    break;
                }
            }
            if (i < 0) {
                for (int k = b + 1; k < e; ++k) {
                    if (t[k].ch == u'+' || t[k].ch == u'-') {
                        i = k;
                        break;
                    }
                }
            }
            if (i < 0)
                return Read(b, e, out);
            const char16_t op = t[i].ch;
            const int ls = LeftOperandStart(b, i);
            const int re = RightOperandEnd(i, e);
            if (re == i + 1 || (op != u'-' && ls == i))
                return false;
            double left = 0, right = 0;
            if (!Read(ls, i, left) || !Read(i + 1, re, right))
                return false;
            if (op == u'/' && std::fabs(right) < 1e-6)
                return false;
            const double value = op == u'+' ? left + right
                : op == u'-'                 ? left - right
                : op == u'*'                 ? left * right
                                             : left / right;
            if (!std::isfinite(value))
                return false;
            if (!Splice(b, e, ls, re - 1, value, false))
                return false;
        }
    }

    // Evaluates [from, to) as a text of its own; to and e move with what it shortens.
    bool EvalSub(bool (Rewriter::*eval)(int, int&, double&), int from, int& to, int& e, double& out)
    {
        int end = to;
        const bool ok = (this->*eval)(from, end, out);
        e += end - to;
        to = end;
        return ok;
    }

    // The left operand of the operator at i runs back to the nearest operator; reaching the
    // first position takes that position in, operator or not.
    int LeftOperandStart(int b, int i) const
    {
        int j = i - 1;
        while (j > b && !IsOperator(t[j].ch))
            --j;
        return j <= b ? b : j + 1;
    }

    // The right operand runs to the next "*" or "/", or the next "+" or "-" that does not
    // follow an operator (that one is a sign); a "-" at the very end is taken in.
    int RightOperandEnd(int i, int e) const
    {
        int k = i + 1;
        while (k < e) {
            const char16_t c = t[k].ch;
            if (c == u'*' || c == u'/')
                break;
            if (c == u'+' || c == u'-') {
                if (IsOperator(t[k - 1].ch)) {
                    ++k;
                    continue;
                }
                if (c == u'-' && k == e - 1)
                    ++k;
                break;
            }
            ++k;
        }
        return k;
    }

    // The number the text of [s, e) begins with, as the run-time reads it; a value that is
    // not finite fails.
    bool Read(int s, int e, double& out) const
    {
        double v = 0.0;
        if (s < e) {
            const Token& a = t[s];
            if (a.ch == kWord) {
                v = a.value;
            } else if ((a.ch == u'+' || a.ch == u'-') && s + 1 < e && t[s + 1].ch == kWord && (t[s + 1].flags & kReadsAfterSign)) {
                v = a.ch == u'-' ? -t[s + 1].value : t[s + 1].value;
            }
        }
        if (!std::isfinite(v))
            return false;
        out = v;
        return true;
    }

    // The printed value replaces the tokens first..last, its sign folded into the character
    // before: "-" and "+" change, and after "*" or "/" the negative value is multiplied or
    // divided at once with the operand before.
    bool Splice(int b, int& e, int first, int last, double value, bool intText)
    {
        bool negative = intText ? value < 0 : std::signbit(value);
        const double magnitude = intText ? std::fabs(value) : RoundToSixDecimals(std::fabs(value));
        if (first > b && negative) {
            char16_t& c = t[first - 1].ch;
            if (c == u'-' || c == u'+') {
                c = c == u'-' ? u'+' : u'-';
                negative = false;
            } else if (c == u'*' || c == u'/') {
                const int at = first - 1;
                const bool divide = c == u'/';
                const int ls = LeftOperandStart(b, at);
                double left = 0;
                if (!Read(ls, at, left))
                    return false;
                double result;
                if (ls > b && (t[ls - 1].ch == u'+' || t[ls - 1].ch == u'-')) {
                    t[ls - 1].ch = t[ls - 1].ch == u'+' ? u'-' : u'+';
                    result = divide ? left / magnitude : left * magnitude;
                } else {
                    result = divide ? left / -magnitude : left * -magnitude;
                }
                if (!std::isfinite(result))
                    return false;
                Place(b, e, ls, last, std::signbit(result), RoundToSixDecimals(std::fabs(result)), false);
                return true;
            }
        }
        Place(b, e, first, last, negative, magnitude, intText);
        return true;
    }

    // Writes the value's tokens over first..last; a value word beside a word joins it.
    void Place(int b, int& e, int first, int last, bool negative, double magnitude, bool intText)
    {
        const bool joinLeft = !negative && first > b && t[first - 1].ch == kWord;
        const bool joinRight = last + 1 < e && t[last + 1].ch == kWord;
        int32_t joined = 0;
        if (joinLeft || joinRight) {
            std::u16string text;
            if (joinLeft)
                text += TextOf(t[first - 1]);
            text += ValueText(magnitude, intText);
            if (joinRight)
                text += TextOf(t[last + 1]);
            joined = int32_t(made.size());
            made.push_back(std::move(text));
            if (joinLeft)
                --first;
            if (joinRight)
                ++last;
        }
        const int n = negative ? 2 : 1;
        const int old = last - first + 1;
        const int size = int(t.size());
        if (n < old) {
            Token* data = t.data();
            for (int from = last + 1, to = first + n; from < size; ++from, ++to)
                data[to] = data[from];
            t.resize(size_t(size - (old - n)));
        } else if (n > old) {
            t.insert(t.begin() + last + 1, size_t(n - old), Token());
        }
        e += n - old;
        // written field by field in place: a token made aside and copied in would be read
        // back before its narrow fields have reached memory
        if (negative)
            SetChar(t[first], u'-');
        Token& word = t[first + n - 1];
        if (joinLeft || joinRight) {
            word = WordToken(made[size_t(joined)], -2 - joined);
        } else {
            word.value = magnitude;
            word.text = -1;
            word.ch = kWord;
            word.function = -1;
            word.flags = kReadsAfterSign | (intText ? kIntText : 0);
        }
    }

    static void SetChar(Token& token, char16_t c)
    {
        token.value = 0.0;
        token.text = -1;
        token.ch = c;
        token.function = -1;
        token.flags = 0;
    }

    std::u16string TextOf(const Token& w) const
    {
        if (w.text >= 0)
            return words[size_t(w.text)];
        if (w.text <= -2)
            return made[size_t(-2 - w.text)];
        return ValueText(w.value, (w.flags & kIntText) != 0);
    }

    std::vector<Token>& t;
    const std::vector<std::u16string>& words;
    std::vector<std::u16string>& made;
};

} // namespace

#if defined(__x86_64__) && defined(__GNUC__)
// With the processor's fused multiply-add where it has one: the rounding is on every step.
__attribute__((target_clones("fma", "default")))
#endif
double RoundToSixDecimals(double value)
{
    const double a = std::fabs(value);
    if (!(a < 1e9)) {
        // too large for the exact product below (or not finite): through the text itself
        char buf[400];
        const int n = FormatFixed6To(value, buf, int(sizeof buf));
        return ParseDoublePrefix(buf, n);
    }
    // a * 1e6 exactly is p + err; round it to an integer, half to even, by the sign of
    // (p - floor(p) - 0.5) + err, which floating-point addition gives exactly.
    const double p = a * 1e6;
    const double err = std::fma(a, 1e6, -p);
    const int64_t whole = int64_t(p); // p >= 0: truncation is the floor
    const double side = ((p - double(whole)) - 0.5) + err;
    int64_t n = whole;
    if (side > 0 || (side == 0 && (whole & 1)))
        n = whole + 1;
    // n / 10^6 rounded once is the double nearest to the six-decimal text
    return std::copysign(double(n) / 1e6, value);
}

bool CheckExpressionText(std::u16string_view text)
{
    std::u16string copy(text);
    if (!CheckBracketPairs(copy, u'(', u')') || (!text.empty() && text[0] == u')'))
        return false;
    if (!CheckBracketPairs(copy, u'[', u']') || (!text.empty() && text[0] == u']'))
        return false;
    copy.assign(text);
    // Innermost call first, each reduced to one character, until no name is left.
    while (ContainsFunctionName(copy)) {
        const size_t close = copy.find(u']');
        if (close == std::u16string::npos)
            return false;
        const size_t open = copy.rfind(u'[', close);
        if (open == std::u16string::npos)
            return false;
        size_t nameStart = open;
        while (nameStart > 0 && !IsNameStop(copy[nameStart - 1]))
            --nameStart;
        const std::u16string_view all(copy);
        const auto name = all.substr(nameStart, open - nameStart);
        const bool twoArguments = name == u"pow" || name == u"log";
        const bool comma = all.substr(open + 1, close - open - 1).find(u',') != std::u16string_view::npos;
        if (twoArguments != comma)
            return false;
        copy.replace(nameStart, close - nameStart + 1, 1, kNeutral);
    }
    return true;
}

void ReplaceExpressionConstants(std::u16string& text)
{
    auto replaceAll = [&text](std::u16string_view what, std::u16string_view with) {
        for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
            text.replace(at, what.size(), with);
    };
    replaceAll(u"E", u"2.71828");
    replaceAll(u"PI", u"3.1415926");
}

ParsedExpression::ParsedExpression(const QString& text, const QString& variable)
{
    if (text.size() > kMaxExpressionLength)
        return;
    const std::u16string all = text.toStdU16String();
    // The pieces between the variable's places, found left to right without overlapping.
    if (!variable.isEmpty()) {
        const std::u16string name = variable.toStdU16String();
        size_t from = 0;
        for (size_t at = all.find(name); at != std::u16string::npos; at = all.find(name, from)) {
            pieces.push_back(all.substr(from, at - from));
            from = at + name.size();
        }
        pieces.push_back(all.substr(from));
    } else {
        pieces.push_back(all);
    }
    hasVariable = pieces.size() > 1;
    // What the check looks at does not depend on the value put in (a number's text holds
    // no bracket, comma or letter), so any number stands in for it.
    std::u16string checked;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i)
            checked += u"0";
        checked += pieces[i];
    }
    valid = CheckExpressionText(checked);
    if (!valid)
        return;
    for (size_t i = 0; i < pieces.size(); ++i) {
        ReplaceExpressionConstants(pieces[i]);
        if (i)
            tokens.push_back(CharToken(kVariable));
        Tokenize(pieces[i], tokens, words, false);
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].ch != kVariable)
            continue;
        const auto touches = [&](size_t k) { return tokens[k].ch == kWord || tokens[k].ch == kVariable; };
        if ((i > 0 && touches(i - 1)) || (i + 1 < tokens.size() && touches(i + 1)))
            variableJoinsWords = true;
    }
}

bool ParsedExpression::Evaluate(double variableValue, double& result) const
{
    if (!valid || (hasVariable && !std::isfinite(variableValue)))
        return false;
    thread_local std::vector<Token> work;
    thread_local std::vector<std::u16string> made;
    work.clear();
    made.clear();
    if (variableJoinsWords) {
        const std::u16string value = ValueText(variableValue, false);
        std::u16string text;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (i)
                text += value;
            text += pieces[i];
        }
        Tokenize(text, work, made, true);
    } else {
        const bool negative = std::signbit(variableValue);
        const double magnitude = RoundToSixDecimals(std::fabs(variableValue));
        work.reserve(tokens.size() + 8);
        for (const Token& token : tokens) {
            if (token.ch != kVariable) {
                work.push_back(token);
                continue;
            }
            if (negative) {
                Token& sign = work.emplace_back();
                sign.ch = u'-';
            }
            Token& word = work.emplace_back();
            word.value = magnitude;
            word.ch = kWord;
            word.flags = kReadsAfterSign;
        }
    }
    double value = 0;
    if (!Rewriter(work, words, made).Run(value))
        return false;
    result = value;
    return true;
}
