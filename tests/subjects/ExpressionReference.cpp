/*
 * Works out an expression by swapping one innermost piece of its text after another for its value,
 * until a single number is left. CheckAnyLength goes first: it judges brackets and commas and
 * writes numbers in for the constants. Brackets then clears the round brackets, Functions the
 * square-bracketed calls and Arithmetic the operators; each calls itself on the rewritten text and
 * hands over when nothing of its kind remains. Splice puts the values back. The recursion deepens
 * with the number of pieces, so the public functions bound the length first.
 */
#include "tests/subjects/ExpressionReference.h"

#include "platform/NumberText.h"

#include <QStringList>
#include <cmath>

namespace reference {
namespace {

// The positions are the case numbers in Functions, where 4 and 9 are also singled out as the
// two-argument calls.
const QStringList kNames = {"sin", "cos", "tan", "exp", "log", "asin", "acos", "atan", "sign", "pow"};
constexpr int kLongest = 4096;

bool IsOp(QChar c)
{
    return c == '+' || c == '-' || c == '*' || c == '/';
}

bool HasName(const QString& t)
{
    for (const QString& n : kNames) {
        if (t.contains(n))
            return true;
    }
    return false;
}

QString F(double v)
{
    return FormatFixed6Q(v);
}

bool Read(const QString& t, double& v)
{
    v = ParseDoublePrefix(t);
    return std::isfinite(v);
}

// Left operand start and right operand end (inclusive) of the operator at i.
void Operands(const QString& t, int i, int& first, int& last)
{
    int j = i - 1;
    while (j > 0 && !IsOp(t[j]))
        --j;
    first = j <= 0 ? 0 : j + 1;
    int k = i + 1;
    while (k < t.size()) {
        const QChar c = t[k];
        if (c == '*' || c == '/')
            break;
        if (c == '+' || c == '-') {
            // A sign straight after an operator belongs to the operand: in 2*-3 with i = 1 the
            // minus at 2 is stepped over and last becomes 3.
            if (IsOp(t[k - 1])) {
                ++k;
                continue;
            }
            if (c == '-' && k == t.size() - 1)
                ++k;
            break;
        }
        ++k;
    }
    last = k - 1;
}

bool Splice(QString& t, QString v, int first, int last)
{
    if (first < 0 || last < 0)
        return true;
    if (first > 0) {
        const QChar c = t[first - 1];
        // Two signs that would meet become one: 5-2*-3 puts -6 behind a minus, which turns into
        // 5+6.
        if (v.startsWith('-') && c == '-') {
            v.remove(0, 1);
            t[first - 1] = '+';
        } else if (v.startsWith('-') && c == '+') {
            v.remove(0, 1);
            t[first - 1] = '-';
        } else if (v.startsWith('+') && c == '-') {
            v.remove(0, 1);
        } else if (v.startsWith('-') && (c == '*' || c == '/')) {
            int lFirst = 0, unused = 0;
            Operands(t, first - 1, lFirst, unused);
            double l = 0, x = 0;
            if (!Read(t.mid(lFirst, first - 1 - lFirst), l) || !Read(v, x))
                return false;
            double r;
            // The minus of x moves into the sign before the left operand: 5+2*sin[-30] has l = 2
            // and x = -0.5, so the plus becomes a minus and r = 1, giving 5-1.
            if (lFirst > 0 && (t[lFirst - 1] == '+' || t[lFirst - 1] == '-')) {
                t[lFirst - 1] = t[lFirst - 1] == '+' ? '-' : '+';
                r = c == '*' ? l * std::fabs(x) : l / std::fabs(x);
            } else {
                r = c == '*' ? l * x : l / x;
            }
            if (!std::isfinite(r))
                return false;
            t = t.left(lFirst) + F(r) + t.mid(last + 1);
            return true;
        }
    }
    t = t.left(first) + v + t.mid(last + 1);
    return true;
}

bool Arithmetic(QString t, double& out)
{
    if (t.isEmpty())
        return false;
    int i = -1;
    const int m = t.indexOf('*'), d = t.indexOf('/');
    if (m >= 0 || d >= 0) {
        // The leftmost of the two goes first: 8/2*3 is 4*3 = 12, not 8/6.
        i = m < 0 ? d : (d < 0 ? m : std::min(m, d));
    } else {
        // Searching from 1 keeps a leading sign from counting as an operator, so -5 is a plain
        // number and ends the recursion.
        const int p = t.indexOf('+', 1), s = t.indexOf('-', 1);
        i = p < 0 ? s : (s < 0 ? p : std::min(p, s));
    }
    if (i < 0)
        return Read(t, out);
    int first = 0, last = 0;
    Operands(t, i, first, last);
    const QString left = t.mid(first, i - first), right = t.mid(i + 1, last - i);
    const QChar op = t[i];
    if (right.isEmpty() || (op != '-' && left.isEmpty()))
        return false;
    double a = 0, b = 0;
    if (!Read(left, a) || !Read(right, b))
        return false;
    if (op == '/' && std::fabs(b) < 1e-6)
        return false;
    const double v = op == '+' ? a + b : op == '-' ? a - b : op == '*' ? a * b : a / b;
    if (!std::isfinite(v) || !Splice(t, F(v), first, last))
        return false;
    return Arithmetic(t, out);
}

bool Functions(QString t, double& out)
{
    if (!HasName(t))
        return Arithmetic(t, out);
    const int close = t.indexOf(']');
    if (close < 0)
        return false;
    // The first ] and the last [ before it enclose a call with no other call inside, so Arithmetic
    // is enough for the arguments.
    const int open = t.lastIndexOf('[', close);
    if (open < 0)
        return false;
    int start = open;
    while (start > 0 && !QStringLiteral("+-([*/").contains(t[start - 1]))
        --start;
    const int f = kNames.indexOf(t.mid(start, open - start));
    if (f < 0)
        return false;
    const QString arg = t.mid(open + 1, close - open - 1);
    double a = 0, b = 0;
    if (f == 4 || f == 9) {
        const int comma = arg.indexOf(',');
        if (comma < 0 || !Arithmetic(arg.left(comma), a) || !Arithmetic(arg.mid(comma + 1), b))
            return false;
    } else if (!Arithmetic(arg, a)) {
        return false;
    }
    const double pi = 3.1415926;
    double v = 0;
    QString text;
    // Angles are in degrees, going in and coming out. The first argument of log is the base:
    // log[2,8] is log 8 / log 2 = 3. Arguments outside a function's domain, such as asin[2], give
    // NaN and fail the finite check after the switch.
    switch (f) {
    case 0: v = std::sin(a * pi / 180.0); break;
    case 1: v = std::cos(a * pi / 180.0); break;
    case 2: v = std::tan(a * pi / 180.0); break;
    case 3: v = std::exp(a); break;
    case 4: v = std::log(b) / std::log(a); break;
    case 5: v = std::asin(a) * 180.0 / pi; break;
    case 6: v = std::acos(a) * 180.0 / pi; break;
    case 7: v = std::atan(a) * 180.0 / pi; break;
    case 8: text = FormatIntQ(a < 0 ? -1 : a > 0 ? 1 : 0); break;
    case 9:
        if (std::fabs(b - 0.5) < 1e-6 && a < 0)
            return false;
        v = std::pow(a, b);
        break;
    }
    if (f != 8) {
        if (!std::isfinite(v))
            return false;
        text = F(v);
    }
    if (!Splice(t, text, start, close))
        return false;
    return Functions(t, out);
}

bool Brackets(QString t, double& out)
{
    if (!t.contains('('))
        return Functions(t, out);
    // The last ( and the first ) after it are an innermost pair, so Functions gets a text without
    // round brackets.
    const int open = t.lastIndexOf('(');
    const int close = t.indexOf(')', open + 1);
    if (close < 0)
        return false;
    double v = 0;
    if (!Functions(t.mid(open + 1, close - open - 1), v) || !Splice(t, F(v), open, close))
        return false;
    return Brackets(t, out);
}

// Brackets found are overwritten with # so that the next search moves on. Totals are compared, not
// order: 1)(2 passes here and fails in Brackets, where no ) follows the last (.
bool Pairs(QString& copy, QChar open, QChar close)
{
    int opens = 0, closes = 0;
    for (int at = copy.indexOf(open); at >= 0; at = copy.indexOf(open)) {
        if (at + 1 < copy.size() && copy[at + 1] == close)
            return false;
        copy[at] = '#';
        ++opens;
    }
    for (int at = copy.indexOf(close); at >= 0; at = copy.indexOf(close)) {
        copy[at] = '#';
        ++closes;
    }
    return opens == closes;
}

bool CheckAnyLength(QString& text)
{
    QString copy = text;
    if (!Pairs(copy, '(', ')') || text.startsWith(')') || !Pairs(copy, '[', ']') || text.startsWith(']'))
        return false;
    copy = text;
    while (HasName(copy)) {
        const int close = copy.indexOf(']');
        if (close < 0)
            return false;
        const int open = copy.lastIndexOf('[', close);
        if (open < 0)
            return false;
        int start = open;
        while (start > 0 && !QStringLiteral("+-([*/").contains(copy[start - 1]))
            --start;
        const QString name = copy.mid(start, open - start);
        const bool comma = copy.mid(open + 1, close - open - 1).contains(',');
        if ((name == "pow" || name == "log") != comma)
            return false;
        // With the inner call reduced to #, its comma no longer counts for the call around it:
        // sin[log[2,8]] goes on as sin[#]. Each round also takes out a ], so the loop ends.
        copy.replace(start, close - start + 1, QStringLiteral("#"));
    }
    // The constants go in after all tests, so a failed check leaves the caller's text as it was.
    text.replace("E", "2.71828");
    text.replace("PI", "3.1415926");
    return true;
}

bool CalcAnyLength(double* result, QString text)
{
    if (!CheckAnyLength(text))
        return false;
    double v = 0;
    if (!Brackets(text, v))
        return false;
    *result = v;
    return true;
}

} // namespace

bool Check(QString& text)
{
    return text.size() <= kLongest && CheckAnyLength(text);
}

bool Calc(double* result, QString text)
{
    return text.size() <= kLongest && CalcAnyLength(result, text);
}

bool Evaluate(double* result, QString text, const QString& name, double value)
{
    // The length is taken before the value is written in. A negative value may follow an operator:
    // 5-x with -3 becomes 5--3, where Operands reads the second minus as a sign, and the result is
    // 8.
    if (text.size() > kLongest || !std::isfinite(value))
        return false;
    if (!name.isEmpty())
        text.replace(name, F(value));
    return CalcAnyLength(result, text);
}

} // namespace reference
