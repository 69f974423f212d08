#pragma once
// One-line expression texts such as "(a+b)/c" or "x^(n+1)+sqrt(y)" as a tree of
// presentation-maths nodes, written as "mml:" elements. The text is cut into pieces: a row
// ends a piece wherever two neighbouring tokens could not belong to one term (a letter, a
// number, an operator, a root or a bracket group next to another), and each piece becomes the
// node its tokens call for (a power or fraction first, then a bracket group, a root, an
// operator, an identifier, a number).

#include <QString>
#include <array>
#include <memory>
#include <utility>

class XmlParser;

enum MathTokenKindValue : int {
    kMmlOther = 0, kMmlLetter = 1, kMmlNumber = 2, kMmlOperator = 3, kMmlSlash = 4, kMmlSqrt = 5,
    kMmlCaret = 7, kMmlBrackets = 10,
};

class CMathNodeMML {
public:
    static constexpr int kMaxChildren = 20;
    // Deeper pieces keep their text and make no children: the reading recurses per level.
    static constexpr int kMaxDepth = 64;

    CMathNodeMML() : CMathNodeMML(0, QString()) {}
    virtual ~CMathNodeMML();
    CMathNodeMML(const CMathNodeMML&) = delete;
    CMathNodeMML& operator=(const CMathNodeMML&) = delete;

    // A new node of that kind: 1 mi, 2 mn, 3 mo, 4 mfrac, 5 msqrt, 7 msup, 9 mrow, 10 mfenced,
    // 11 mroot, 12 math, any other a plain node.
    static std::unique_ptr<CMathNodeMML> CreateNode(int kind);

    virtual void SetText(QString value) { text = value; }
    // A plain node has no element name and writes nothing.
    virtual void WriteXml(XmlParser& writer);

    int GetKind() const { return kind; }
    const QString& GetText() const { return text; }
    const QString& GetTag() const { return tag; }
    // The child in that place, or null.
    CMathNodeMML* GetChild(int index) const;
    int CountChildren() const;

protected:
    CMathNodeMML(int kind, QString tag) : kind(kind), tag(std::move(tag)) {}
    // Into the first free place; dropped when all are taken.
    CMathNodeMML* AddChild(std::unique_ptr<CMathNodeMML> child);
    // A child of the kind the piece calls for, given the piece.
    void AddPiece(const QString& piece, int pieceKind);
    void SetRowText(const QString& value);
    void SetOperandsText(const QString& value, bool exponentOnly);
    // The element, and inside it the children; fences write their text as open and close.
    void WriteContainer(XmlParser& writer, bool fences = false);

    std::array<std::unique_ptr<CMathNodeMML>, kMaxChildren> children;
    int kind;
    QString text;
    QString tag;
    int depth = 0;
};

class CMathNodeMiMML : public CMathNodeMML {
public:
    CMathNodeMiMML() : CMathNodeMML(1, QStringLiteral("mi")) {}
};

class CMathNodeMnMML : public CMathNodeMML {
public:
    CMathNodeMnMML() : CMathNodeMML(2, QStringLiteral("mn")) {}
};

class CMathNodeMoMML : public CMathNodeMML {
public:
    CMathNodeMoMML() : CMathNodeMML(3, QStringLiteral("mo")) {}
};

class CMathNodeMfracMML : public CMathNodeMML {
public:
    CMathNodeMfracMML() : CMathNodeMML(4, QStringLiteral("mfrac")) {}
    void SetText(QString value) override;
    void WriteXml(XmlParser& writer) override { WriteContainer(writer); }
};

class CMathNodeMsqrtMML : public CMathNodeMML {
public:
    CMathNodeMsqrtMML() : CMathNodeMML(5, QStringLiteral("msqrt")) {}
    void SetText(QString value) override;
    void WriteXml(XmlParser& writer) override { WriteContainer(writer); }
};

class CMathNodeMsupMML : public CMathNodeMML {
public:
    CMathNodeMsupMML() : CMathNodeMML(7, QStringLiteral("msup")) {}
    void SetText(QString value) override;
    void WriteXml(XmlParser& writer) override { WriteContainer(writer); }
};

class CMathNodeMrowMML : public CMathNodeMML {
public:
    CMathNodeMrowMML() : CMathNodeMML(9, QStringLiteral("mrow")) {}
    void SetText(QString value) override { SetRowText(value); }
    void WriteXml(XmlParser& writer) override { WriteContainer(writer); }
};

class CMathNodeMfencedMML : public CMathNodeMML {
public:
    CMathNodeMfencedMML() : CMathNodeMML(10, QStringLiteral("mfenced")) {}
    void SetText(QString value) override;
    void WriteXml(XmlParser& writer) override { WriteContainer(writer, true); }
};

class CMathNodeMrootMML : public CMathNodeMML {
public:
    CMathNodeMrootMML() : CMathNodeMML(11, QStringLiteral("mroot")) {}
    void SetText(QString) override {}
    void WriteXml(XmlParser&) override {}
};

class CMathNodeMathMML : public CMathNodeMML {
public:
    CMathNodeMathMML() : CMathNodeMML(12, QStringLiteral("math")) {}
    void SetText(QString value) override { SetRowText(value); }
    void WriteXml(XmlParser&) override {}
};

// The kind of one piece of text: 1 a letter, 2 a number (digits and at most one "."), 3 an
// operator or a function name, 7 "^", 4 "/", 10 a bracket group, 5 "sqrt", 0 anything else.
int MathTokenKind(const QString& piece);
// Mode 12 cuts off the first piece of a row; mode 7 the first operand of a fraction or power
// (the operator after it is skipped). The first part, then the rest.
std::pair<QString, QString> SplitMathText(const QString& text, int mode);
// The node a piece calls for: the first kind its tokens hold of 7, 4, 10, 5, 3, 1, 2; else 0.
int MathExpressionKind(const QString& text);
