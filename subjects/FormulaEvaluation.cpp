/*
 * Calculates a formula tree from the leaves up, each node asking its children for their values and
 * failing as soon as one of them fails. A row is the one node that works on tokens: it lists its
 * children's values and operators, and the passes shrink that list in place until one number is
 * left. The order of the passes is the operator precedence, and later passes rely on what earlier
 * ones have removed or refused. Results are written to the caller's value only on success, and a
 * zero return travels up to the root.
 */
#include "subjects/FormulaEvaluation.h"

#include "platform/NumberText.h"
#include "subjects/CMathNode.h"

#include <cmath>
#include <string_view>

namespace {

struct CalKindRow {
    std::u16string_view text;
    int kind;
};
constexpr CalKindRow kCalKinds[] = {
    {u"+", kCalPlus}, {u"-", kCalMinus}, {u"\u00D7", kCalTimes}, {u"*", kCalTimes}, {u"\u00F7", kCalDivide},
    {u"sin", kCalSin}, {u"cos", kCalCos}, {u"tan", kCalTan}, {u"tg", kCalTan}, {u"ctg", kCalCot},
    {u"\u00B0", kCalDegree},
};

// Pi as the angle conversion uses it, at single precision.
constexpr float kAnglePi = 3.141593f;

// Tokens first..last become one number token; the scan goes on right after it.
int Replace(CalTokenList& list, int& index, int first, int last, float value)
{
    // Tested before the list is touched, so infinity or not-a-number from any pass ends the
    // calculation here.
    if (!std::isfinite(value))
        return 0;
    list.erase(list.begin() + first + 1, list.begin() + last + 1);
    list[size_t(first)] = CCalData{CalNumberText(value), 0};
    // The caller's loop adds one again. In 2 × 3 × 4 the first product is made at index 1 and
    // leaves 6 × 4; index drops to 0, and the loop goes on at 1, the second sign. This gives the
    // left-to-right order.
    --index;
    return 1;
}

// The kind of the operator token at index; -1 for a number or a place outside the list, where
// every pass does nothing.
int OperatorKindAt(const CalTokenList& list, int index)
{
    // An operator missing from the table gives kCalUnknown, which is 0 and so stays distinct from
    // the -1 of a number.
    if (index < 0 || index >= int(list.size()) || !list[size_t(index)].IsOperator())
        return -1;
    return GetCalTokenKind(list[size_t(index)].text);
}

} // namespace

QString CalNumberText(float value)
{
    // The largest float has 39 digits before the point, so sign, point and six decimals fit with
    // ample room.
    char buf[400];
    return QString::fromLatin1(buf, FormatFloatFixed6To(value, buf, int(sizeof buf)));
}

float CalNumberValue(const QString& text)
{
    return float(ParseDoublePrefix(text));
}

int GetCalTokenKind(const QString& text)
{
    // A view of the string's own UTF-16 units, so the comparisons copy nothing; it must not
    // outlive text.
    const std::u16string_view t(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    for (const auto& row : kCalKinds) {
        if (row.text == t)
            return row.kind;
    }
    return kCalUnknown;
}

void AppendCalToken(CalTokenList& list, const QString& text, int op)
{
    // A number 2 followed by a root worth 3 becomes 2 × 3, so juxtaposed values multiply with the
    // precedence of a written sign.
    if (op == 0 && !list.empty() && !list.back().IsOperator())
        list.push_back(CCalData{QString(QChar(kMultiplySign)), 1});
    list.push_back(CCalData{text, op});
}

int ApplyDegreeSigns(CalTokenList& list, int& index)
{
    if (OperatorKindAt(list, index) != kCalDegree)
        return 1;
    // A degree sign at the start has no number to mark.
    if (index == 0)
        return 0;
    // the sign only marks an angle: the functions take degrees in any case
    return Replace(list, index, index - 1, index, CalNumberValue(list[size_t(index - 1)].text));
}

int ApplyTrigFunctions(CalTokenList& list, int& index)
{
    const int kind = OperatorKindAt(list, index);
    if (kind < 0)
        return 1;
    // This holds for each operator the pass meets, not only for functions: it must be known and
    // have a number on its right. Unknown signs and two operators side by side are therefore
    // refused here, and the later passes can read the right-hand token as a number.
    if (kind == kCalUnknown || index + 1 >= int(list.size()) || list[size_t(index + 1)].IsOperator())
        return 0;
    if (kind < kCalSin || kind > kCalCot)
        return 1;
    // For sin 30 the angle is 30 * 3.141593 / 180, about 0.523599, and the token becomes 0.500000.
    // The cotangent of 0 divides by zero, and Replace refuses the infinity.
    const float angle = CalNumberValue(list[size_t(index + 1)].text) * kAnglePi / 180.0f;
    float value = 0;
    switch (kind) {
    case kCalSin: value = std::sin(angle); break;
    case kCalCos: value = std::cos(angle); break;
    case kCalTan: value = std::tan(angle); break;
    default: value = 1.0f / std::tan(angle); break; // the cotangent
    }
    return Replace(list, index, index, index + 1, value);
}

int ApplyMultiplyDivide(CalTokenList& list, int& index)
{
    const int kind = OperatorKindAt(list, index);
    if (kind != kCalTimes && kind != kCalDivide)
        return 1;
    if (index == 0 || index + 1 >= int(list.size()))
        return 0;
    const float a = CalNumberValue(list[size_t(index - 1)].text);
    const float b = CalNumberValue(list[size_t(index + 1)].text);
    // The divisor is compared after its trip through six-decimal text, so 0.0000001 arrives as
    // 0.000000 and fails like a written zero.
    if (kind == kCalDivide && b == 0)
        return 0;
    return Replace(list, index, index - 1, index + 1, kind == kCalTimes ? a * b : a / b);
}

int ApplyAddSubtract(CalTokenList& list, int& index)
{
    const int kind = OperatorKindAt(list, index);
    if (kind != kCalPlus && kind != kCalMinus)
        return 1;
    if (index + 1 >= int(list.size()))
        return 0;
    const float b = CalNumberValue(list[size_t(index + 1)].text);
    if (index == 0) {
        // A leading plus is dropped and a leading minus negates the number after it. As products
        // are already done, -2 × 3 arrives here as - 6 and gives -6.
        if (kind == kCalPlus) {
            list.erase(list.begin());
            --index;
            return 1;
        }
        return Replace(list, index, 0, 1, -b);
    }
    const float a = CalNumberValue(list[size_t(index - 1)].text);
    return Replace(list, index, index - 1, index + 1, kind == kCalPlus ? a + b : a - b);
}

int EvaluateCalTokens(CalTokenList& list, float& value)
{
    using Pass = int (*)(CalTokenList&, int&);
    // With 2 + 3 × 4 the third pass leaves 2 + 12 and the last one 14. Swapping the last two would
    // add first and give 20.
    constexpr Pass kPasses[] = {ApplyDegreeSigns, ApplyTrigFunctions, ApplyMultiplyDivide, ApplyAddSubtract};
    for (const Pass pass : kPasses) {
        // a replacement shortens the list and keeps the index, so each pass ends
        for (int i = 0; i < int(list.size()); ++i) {
            if (!pass(list, i))
                return 0;
        }
    }
    // An empty list fails here, as do numbers left with no operator between them.
    if (list.size() != 1)
        return 0;
    // A list that was a single number from the start never went through Replace, so its value is
    // tested here.
    const float result = CalNumberValue(list.front().text);
    if (!std::isfinite(result))
        return 0;
    value = result;
    return 1;
}

// ---- the value of each kind of node -------------------------------------------------------

namespace {

int Finite(float result, float& value)
{
    if (!std::isfinite(result))
        return 0;
    value = result;
    return 1;
}

} // namespace

// The default for a node type without a calculation of its own: it counts as 0 and succeeds.
int CMathNode::Evaluate(float& value) const
{
    value = 0.0f;
    return 1;
}

int CIdentifierNode::Evaluate(float& value) const
{
    if (kind != kMathNumber)
        return 0; // a variable without a value
    return Finite(CalNumberValue(text), value);
}

int CNumberNode::Evaluate(float& value) const
{
    return Finite(CalNumberValue(text), value);
}

int CRowNode::Evaluate(float& value) const
{
    CalTokenList list;
    // At most one multiplication sign is added before each child, so twice the number of children
    // is room enough.
    list.reserve(children.size() * 2);
    for (const auto& child : children) {
        const int32_t childKind = child->GetKind();
        if (childKind == kMathIdentifier)
            return 0;
        if (childKind == kMathOperator) {
            AppendCalToken(list, child->GetText(), 1);
            continue;
        }
        float childValue = 0;
        if (!child->Evaluate(childValue))
            return 0;
        // The child's value is rounded to six decimals here: a third enters as 0.333333, and three
        // times that gives 0.999999. A negative value stays one token, so 2 × (-3) does not meet
        // the rule against adjacent operators.
        AppendCalToken(list, CalNumberText(childValue), 0);
    }
    return EvaluateCalTokens(list, value);
}

int CFractionNode::Evaluate(float& value) const
{
    float numerator = 0, denominator = 0;
    // HasChildren comes first because the later conditions index the children.
    if (!HasChildren(2) || !children[0]->Evaluate(numerator) || !children[1]->Evaluate(denominator))
        return 0;
    if (denominator == 0)
        return 0;
    return Finite(numerator / denominator, value);
}

int CSqrtNode::Evaluate(float& value) const
{
    float radicand = 0;
    // A negative radicand is refused before the square root is taken.
    if (!HasChildren(1) || !children[0]->Evaluate(radicand) || radicand < 0)
        return 0;
    return Finite(std::sqrt(radicand), value);
}

int CRootNode::Evaluate(float& value) const
{
    float index = 0, radicand = 0;
    // The radicand is the first child and the index the second. The root is taken as a power: for
    // index 3 and radicand 8 it is 8 to the power 1/3, which gives 2.
    if (!HasChildren(2) || !children[1]->Evaluate(index) || !children[0]->Evaluate(radicand))
        return 0;
    return Finite(float(std::pow(double(radicand), double(1.0f / index))), value);
}

// A subscripted name has no numeric value, so a row that contains one fails as a whole.
int CSubNode::Evaluate(float&) const
{
    return 0;
}

int CSupNode::Evaluate(float& value) const
{
    float exponent = 0, base = 0;
    if (!HasChildren(2) || !children[1]->Evaluate(exponent) || !children[0]->Evaluate(base))
        return 0;
    // A negative base with a fractional exponent gives not-a-number, and a huge power gives
    // infinity; Finite turns both into a failure.
    return Finite(float(std::pow(double(base), double(exponent))), value);
}

int CSubSupNode::Evaluate(float&) const
{
    return 0;
}

int CFencedNode::Evaluate(float& value) const
{
    float content = 0;
    if (!HasChildren(1) || !children[0]->Evaluate(content))
        return 0;
    // Only a pair of bars changes the value: -3 between bars gives 3, between other fences it
    // stays -3.
    return Finite(text == u"||" ? std::fabs(content) : content, value);
}
