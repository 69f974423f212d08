/*
 * Turns a typed formula such as "x^2+1" into a tree of MathML nodes and writes that tree through
 * an XmlParser as "mml:" elements. TokenAt finds the tokens, SplitMathText cuts a text between
 * them, and MathExpressionKind names the kind of node a piece needs. AddPiece then creates that
 * node, places it and gives it the piece; structural nodes cut their piece further, so the tree
 * grows by recursion until nothing is left to cut or a limit on depth or places is met.
 */
#include "subjects/CMathNodeMML.h"

#include "subjects/XmlParser.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

// A half-open range, so end is also where the scan goes on. TokenAt gives a token at least one
// character, which keeps the scans moving.
struct MathToken {
    int start;
    int end; // one past the last character
    int kind;
};

bool IsAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool OpensGroup(QChar c)
{
    return c == u'(' || c == u'[' || c == u'{';
}

bool IsOperatorText(QStringView piece)
{
    static const QStringView kOperators[] = {u"*", u"+", u"-", u"=", u"sin", u"cos", u"tan", u"sec", u"csc", u"log", u"ln"};
    for (const QStringView op : kOperators) {
        if (piece == op)
            return true;
    }
    return false;
}

// One past the character at which the text from `from` is a whole bracket group: where the
// count of "(" less ")" is back at 0 (at once for "[" and "{", which are not counted); -1
// when it never is.
int GroupEnd(const QString& text, int from)
{
    // For "(a(b))c" from 0 the count runs 1, 2, 1, 0 and the result is 6.
    int open = 0;
    for (int k = from; k < text.size(); ++k) {
        if (text[k] == u'(')
            ++open;
        else if (text[k] == u')')
            --open;
        if (open == 0)
            return k + 1;
    }
    return -1;
}

// The token that starts at i; none for a character that starts no token.
std::optional<MathToken> TokenAt(const QString& text, int i)
{
    const int n = int(text.size());
    const QChar c = text[i];
    if (IsAsciiLetter(c)) {
        // Names are matched before single letters, so "sinx" gives sin and x, while "ab" gives a
        // and b. Case counts: "Sin" is three letters.
        if (i + 2 <= n && IsOperatorText(QStringView(text).mid(i, 2)))
            return MathToken{i, i + 2, kMmlOperator};
        if (i + 3 <= n && IsOperatorText(QStringView(text).mid(i, 3)))
            return MathToken{i, i + 3, kMmlOperator};
        const QStringView four = QStringView(text).mid(i, std::min(4, n - i));
        if (i + 4 < n && (four == u"sqrt" || four == u"Sqrt") && OpensGroup(text[i + 4])) {
            const int end = GroupEnd(text, i + 4);
            return MathToken{i, end < 0 ? n : end, kMmlSqrt};
        }
        return MathToken{i, i + 1, kMmlLetter};
    }
    if (IsDigit(c) || c == u'.') {
        int j = i;
        bool point = false;
        // One point only: "1.2.3" gives 1.2 and then .3.
        while (j < n && (IsDigit(text[j]) || (text[j] == u'.' && !point))) {
            point = point || text[j] == u'.';
            ++j;
        }
        return MathToken{i, j, kMmlNumber};
    }
    if (c == u'*' || c == u'+' || c == u'-' || c == u'=')
        return MathToken{i, i + 1, kMmlOperator};
    if (c == u'/')
        return MathToken{i, i + 1, kMmlSlash};
    if (c == u'^')
        return MathToken{i, i + 1, kMmlCaret};
    if (OpensGroup(c)) {
        const int end = GroupEnd(text, i);
        return MathToken{i, end < 0 ? n : end, kMmlBrackets};
    }
    return std::nullopt;
}

// Kinds that make a term of their own: two of them side by side end a row's piece.
bool StandsAlone(int kind)
{
    return kind == kMmlLetter || kind == kMmlNumber || kind == kMmlOperator || kind == kMmlSqrt || kind == kMmlBrackets;
}

} // namespace

int MathTokenKind(const QString& piece)
{
    if (piece.size() == 1 && IsAsciiLetter(piece[0]))
        return kMmlLetter;
    if (std::all_of(piece.begin(), piece.end(), [](QChar c) { return IsDigit(c) || c == u'.'; }) && piece.count(u'.') <= 1)
        return kMmlNumber;
    if (IsOperatorText(piece))
        return kMmlOperator;
    if (piece == u"^")
        return kMmlCaret;
    if (piece == u"/")
        return kMmlSlash;
    if (piece == u"(" || (!piece.isEmpty() && OpensGroup(piece[0]) && GroupEnd(piece, 0) > 0))
        return kMmlBrackets;
    if (piece == u"sqrt" || piece == u"Sqrt")
        return kMmlSqrt;
    return kMmlOther;
}

// Mode 7 separates the operands of "/" or "^": the first token, then what follows the one
// character after it, so "x^2" gives x and 2. Other modes take one row piece, cutting before the
// second of two neighbouring stand-alone tokens: "x^2+1" gives "x^2" and "+1", as the caret does
// not stand alone and holds x and 2 together.
std::pair<QString, QString> SplitMathText(const QString& text, int mode)
{
    QString joined;
    int previous = -1;
    for (int i = 0; i < text.size();) {
        const auto token = TokenAt(text, i);
        if (!token) {
            ++i;
            continue;
        }
        if (mode == 7)
            return {text.left(token->end), text.mid(token->end + 1)};
        if (previous >= 0 && StandsAlone(previous) && StandsAlone(token->kind))
            return {text.left(token->start), text.mid(token->start)};
        previous = token->kind;
        joined += QStringView(text).mid(token->start, token->end - token->start);
        i = token->end;
    }
    if (mode == 7)
        return {text, QString()};
    // Reached when no cut was needed; joined leaves out the characters that start no token.
    return {joined, QString()};
}

int MathExpressionKind(const QString& text)
{
    std::set<int> kinds;
    for (int i = 0; i < text.size();) {
        const auto token = TokenAt(text, i);
        if (!token) {
            ++i;
            continue;
        }
        kinds.insert(token->kind);
        i = token->end;
    }
    // The order of this list decides, not the order in the text: "x^2" is a caret piece though it
    // starts with a letter. A bracket group is one token, so the slash in "(a/b)" is not seen
    // here.
    for (const int kind : {kMmlCaret, kMmlSlash, kMmlBrackets, kMmlSqrt, kMmlOperator, kMmlLetter, kMmlNumber}) {
        if (kinds.count(kind))
            return kind;
    }
    return kMmlOther;
}

CMathNodeMML::~CMathNodeMML() = default;

// Other kinds get the plain base node, never null, so AddPiece can use the result directly. The 9
// passed for operands and bracket contents picks the row.
std::unique_ptr<CMathNodeMML> CMathNodeMML::CreateNode(int kind)
{
    switch (kind) {
    case 1: return std::make_unique<CMathNodeMiMML>();
    case 2: return std::make_unique<CMathNodeMnMML>();
    case 3: return std::make_unique<CMathNodeMoMML>();
    case 4: return std::make_unique<CMathNodeMfracMML>();
    case 5: return std::make_unique<CMathNodeMsqrtMML>();
    case 7: return std::make_unique<CMathNodeMsupMML>();
    case 9: return std::make_unique<CMathNodeMrowMML>();
    case 10: return std::make_unique<CMathNodeMfencedMML>();
    case 11: return std::make_unique<CMathNodeMrootMML>();
    case 12: return std::make_unique<CMathNodeMathMML>();
    default: return std::make_unique<CMathNodeMML>();
    }
}

CMathNodeMML* CMathNodeMML::GetChild(int index) const
{
    return index >= 0 && index < kMaxChildren ? children[size_t(index)].get() : nullptr;
}

int CMathNodeMML::CountChildren() const
{
    int n = 0;
    while (n < kMaxChildren && children[size_t(n)])
        ++n;
    return n;
}

// Fills the first empty place, so the children stand without gaps and CountChildren and
// WriteContainer can stop at an empty one. When all are taken, the child is destroyed and null
// returned.
CMathNodeMML* CMathNodeMML::AddChild(std::unique_ptr<CMathNodeMML> child)
{
    for (auto& place : children) {
        if (!place) {
            place = std::move(child);
            return place.get();
        }
    }
    return nullptr;
}

void CMathNodeMML::AddPiece(const QString& piece, int pieceKind)
{
    // Without a free place AddChild would return null, and placed is used below, so the piece is
    // dropped here.
    if (CountChildren() == kMaxChildren)
        return;
    auto node = CreateNode(pieceKind);
    // Must come before SetText, which may add the next level and count on from this depth.
    node->depth = depth + 1;
    CMathNodeMML* placed = AddChild(std::move(node));
    // a piece that reads as itself again (a lone "/" or "^") would go on for ever
    if (placed->depth <= kMaxDepth)
        placed->SetText(piece);
}

void CMathNodeMML::SetRowText(const QString& value)
{
    QString rest = value;
    // "x^2+1" becomes three children: "x^2", "+" and "1".
    while (!rest.isEmpty()) {
        auto [first, next] = SplitMathText(rest, 12);
        AddPiece(first, MathExpressionKind(first));
        rest = next;
    }
}

void CMathNodeMML::SetOperandsText(const QString& value, bool exponentOnly)
{
    const auto [first, second] = SplitMathText(value, 7);
    const QString* operands[] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        const QString& operand = *operands[i];
        const int operandKind = MathExpressionKind(operand);
        // A fraction drops the brackets of both operands, a power only those of its exponent:
        // "(a+b)^(n+1)" gives a bracket node for the base and a row "n+1".
        if (operandKind == kMmlBrackets && (i == 1 || !exponentOnly))
            AddPiece(operand.mid(1, std::max<qsizetype>(0, operand.size() - 2)), 9);
        else
            AddPiece(operand, operandKind);
    }
}

void CMathNodeMML::WriteXml(XmlParser& writer)
{
    if (!tag.isEmpty())
        writer.AddElement(QStringLiteral("mml:") + tag, text, 0);
}

void CMathNodeMML::WriteContainer(XmlParser& writer, bool fences)
{
    // Returning before EnterElement keeps it paired with LeaveElement.
    if (!writer.AddElement(QStringLiteral("mml:") + tag, QString(), 0))
        return;
    if (fences) {
        writer.SetAttribute(QStringLiteral("open"), text.left(1), 0);
        writer.SetAttribute(QStringLiteral("close"), text.mid(1, 1), 0);
        text.clear();
    }
    writer.EnterElement();
    for (const auto& child : children) {
        if (!child)
            break;
        child->WriteXml(writer);
    }
    writer.LeaveElement();
}

void CMathNodeMfracMML::SetText(QString value)
{
    text = QStringLiteral("/");
    SetOperandsText(value, false);
}

void CMathNodeMsupMML::SetText(QString value)
{
    text = QStringLiteral("^");
    SetOperandsText(value, true);
}

// Of the 9 characters of "sqrt(x+1)", 3 are taken from index 5: "x+1", which becomes a row.
void CMathNodeMsqrtMML::SetText(QString value)
{
    // "sqrt(" and the closing bracket
    AddPiece(value.mid(5, std::max<qsizetype>(0, value.size() - 6)), 9);
}

void CMathNodeMfencedMML::SetText(QString value)
{
    // front and back need a character, hence the test. "(a+b)" keeps "()" as its text, the form
    // WriteContainer splits into open and close, and "a+b" goes on as a row.
    text = value.isEmpty() ? QString() : QString(value.front()) + value.back();
    AddPiece(value.mid(1, std::max<qsizetype>(0, value.size() - 2)), 9);
}
