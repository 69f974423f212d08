// Writes the starter resource library into the program folder's "ResLib", so that a fresh
// board is not empty: pictures (shapes, arrows, a map, clock faces, icons) in "PicRes" and its
// subfolders, classroom texts in English and Chinese in "TextRes", saved objects in
// "CustomRes/Default", web links in "NetRes", an empty "AuxiliaryToolsRes" for the teacher's
// own tools, and the discipline collections of "VirtualClassRes".
// Usage: MakeResourceLibrary <program folder>
//
// ---- Adding a kind's objects to a collection ------------------------------------------------
// A subject kind puts its objects into the discipline collections with one row each in
// kSavedObjects below: the collection's file, the kind's type number (board/TypeTable.h), its
// sub-kind, the box it is made in, its colour and, for kinds that take one, a text. The object
// is made the way the board makes it with the kind's tool: the row's creator (or its maker)
// with those settings, then the box (kinds made by a rectangle), two corners (by points) or
// the text (text kinds); it is then moved to start at (0, 0) and written with the board's
// record. A kind that needs more than that names a `finish` function for the rest. A row
// whose type has no maker stops the build, naming the row. For example, a beaker of the
// chemistry apparatus (type 13, kind 2) 160 x 200 px in blue:
//     {kChemical, kTypeChemicalFigure, 2, 160, 200, 0xFF2060C0},
// A run of sub-kinds is one row too: `lastKind` ends it, and `size` gives each kind its own
// box (the chemistry apparatus's row below).
// A collection is written whole from its rows in their order; a new collection is a new
// file name in rows of its own (the panel's menu lists every collection file).
#include "board/DataStream.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/PenNode_ArcAndAngle.h"
#include "board/PenNode_FixFigure.h"
#include "board/PenNode_TriFigure.h"
#include "board/PropertyIds.h"
#include "board/SubjectObjects.h"
#include "board/TypeTable.h"
#include "platform/CRect.h"
#include "platform/Gfx.h"
#include "subjects/ChemicalDrawings.h"
#include "subjects/FormulaWriting.h"
#include "subjects/PenNode_Formula.h"
#include "subjects/PenNode_MathsFigure.h"
#include "subjects/PenNode_Phoneticize.h"
#include "subjects/PenNode_Stroke.h"
#include "subjects/PinyinRenderer.h"
#include "subjects/SubjectKinds.h"
#include "tools/GeneratorSupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr char kTool[] = "MakeResourceLibrary";

// ---- the saved objects -----------------------------------------------------------------------

constexpr const char* kChemical = "VirtualClassRes/Chemical.dat";
constexpr const char* kPhysics = "VirtualClassRes/Physics.dat";
constexpr const char* kMaths = "VirtualClassRes/Maths.dat";
constexpr const char* kChinese = "VirtualClassRes/Chinese.dat";

struct SavedObjectRow {
    const char* file; // a collection of "VirtualClassRes", or a single object's file
    int32_t type;
    int32_t kind;     // the sub-kind, as the kind's tool gives it
    int width;        // the box the object is made in, from (0, 0)
    int height;
    QRgb colour;
    const char* text = nullptr; // text kinds: what they show
    void (*finish)(PenNode& object) = nullptr;
    int32_t lastKind = -1;                 // a run of kinds from `kind` to this one
    QSize (*size)(int32_t kind) = nullptr; // each kind's own box in place of width x height
};

// A parabola to read values off, X from -2 to 2 and Y from -1 to 4.
void PlotParabola(PenNode& object)
{
    if (auto* plot = dynamic_cast<IMathsCurveObject*>(&object))
        plot->SetSettings({QStringLiteral("pow[X,2]"), -2, 2, 1, 0, -1, 4, 1, 0});
}

// A pinyin text: its text rendered with the program folder's tables, as the board's
// "Phoneticize" renders it.
void RenderPinyin(PenNode& object)
{
    auto& pinyin = dynamic_cast<PenNode_Phoneticize&>(object);
    pinyin.SetPicture(RenderPinyinText(pinyin.GetText(), pinyin.GetColor(), pinyin.GetColor(),
                                       PenNode_Phoneticize::RenderSize(pinyin)));
}

// A stroke-order character that writes itself in the stroke table's writing order, its box
// the width it was made in with the character's proportions.
template <char16_t Character>
void WriteCharacter(PenNode& object)
{
    auto& stroke = dynamic_cast<PenNode_Stroke&>(object);
    KaiStrokeOrderData data = stroke.Data();
    data.SetCharacter(QString(QChar(Character)));
    data.CheckOrder();
    stroke.SetStrokeData(data);
    const QRect box = stroke.GetBounds();
    stroke.SetRect(box.x(), box.y(), box.x() + box.width(), box.y() + box.height());
}

// The maths collection's formulas, written as a formula editor sends them. A formula
// calculates its side after "y =": the first two give their value (the root's from a and b).
std::unique_ptr<FormulaTree> FractionSum() // y = 1/2 + 1/3
{
    return WrittenFormula(MathRow(MathIdentifier(u"y"), MathOperator(u"="), MathFraction(MathNumber(u"1"), MathNumber(u"2")),
                                  MathOperator(u"+"), MathFraction(MathNumber(u"1"), MathNumber(u"3"))));
}

std::unique_ptr<FormulaTree> RootOfSquares() // y = sqrt(a² + b²)
{
    return WrittenFormula(MathRow(MathIdentifier(u"y"), MathOperator(u"="),
                                  MathSquareRoot(MathRow(MathPower(MathIdentifier(u"a"), MathNumber(u"2")), MathOperator(u"+"),
                                                         MathPower(MathIdentifier(u"b"), MathNumber(u"2"))))));
}

std::unique_ptr<FormulaTree> QuadraticFormula() // x = (-b ± sqrt(b² - 4ac)) / 2a
{
    auto discriminant = MathRow(MathPower(MathIdentifier(u"b"), MathNumber(u"2")), MathOperator(u"-"), MathNumber(u"4"),
                                MathIdentifier(u"a"), MathIdentifier(u"c"));
    return WrittenFormula(MathRow(MathIdentifier(u"x"), MathOperator(u"="),
                                  MathFraction(MathRow(MathOperator(u"-"), MathIdentifier(u"b"), MathOperator(u"\u00B1"),
                                                       MathSquareRoot(std::move(discriminant))),
                                               MathRow(MathNumber(u"2"), MathIdentifier(u"a")))));
}

// A bar chart and a pie chart of one small set of marks, to fill in with the class's own.
template <int Kind>
void ChartMarks(PenNode& object)
{
    ChartData data;
    data.SetTitle(QStringLiteral("Marks"));
    data.SetKind(Kind);
    data.AddItem(QStringLiteral("A"), 12, 0xFFC03020);
    data.AddItem(QStringLiteral("B"), 18, 0xFF2060C0);
    data.AddItem(QStringLiteral("C"), 9, 0xFF20A040);
    data.AddItem(QStringLiteral("D"), 5, 0xFFE0A020);
    dynamic_cast<IChartObject&>(object).SetChartData(data);
}

// A formula row's object takes its formula, laid out from its box's corner.
template <std::unique_ptr<FormulaTree> (*Written)()>
void GiveFormula(PenNode& object)
{
    dynamic_cast<PenNode_Formula&>(object).SetFormula(*Written());
}

const SavedObjectRow kSavedObjects[] = {
    // Chemistry: every apparatus in its own proportions, then formulas and an equation to
    // write beside them.
    {.file = kChemical, .type = kTypeChemicalFigure, .kind = 0, .width = 0, .height = 0, .colour = 0xFF1B3A6B,
     .lastKind = 36, .size = &ChemicalStarterSize},
    {kChemical, kTypeText, 0, 0, 0, 0xFF1B3A6B, "H₂O"},
    {kChemical, kTypeText, 0, 0, 0, 0xFF1B3A6B, "CO₂"},
    {kChemical, kTypeText, 0, 0, 0, 0xFF1B3A6B, "2H₂ + O₂ → 2H₂O"},
    {kChemical, kTypeText, 0, 0, 0, 0xFF1B3A6B, "NaCl"},
    // Physics: the laws a lesson starts from, and an arrow for a force.
    {kPhysics, kTypeText, 0, 0, 0, 0xFF6B1B1B, "F = m · a"},
    {kPhysics, kTypeText, 0, 0, 0, 0xFF6B1B1B, "v = s / t"},
    {kPhysics, kTypeText, 0, 0, 0, 0xFF6B1B1B, "P = U · I"},
    {kPhysics, kTypeTriFigure, kTriArrow, 200, 60, 0xFFC03020},
    // ... every apparatus of the physics tools, the measuring ones wide enough for their scales,
    // and the motion game.
    {kPhysics, kTypePhysicalFigure, 0, 300, 150, 0xFF1B3A6B}, // slide rheostat
    {kPhysics, kTypePhysicalFigure, 1, 320, 100, 0xFF1B3A6B}, // micrometer
    {kPhysics, kTypePhysicalFigure, 2, 420, 110, 0xFF1B3A6B}, // vernier caliper
    {kPhysics, kTypePhysicalFigure, 3, 100, 300, 0xFF1B3A6B}, // spring balance
    {kPhysics, kTypePhysicalFigure, 4, 150, 150, 0xFFC03020}, // light source
    {kPhysics, kTypePhysicalFigure, 5, 260, 80, 0xFFC03020},  // light ray
    {kPhysics, kTypePhysicalFigure, 6, 110, 200, 0xFF2060C0}, // concave lens
    {kPhysics, kTypePhysicalFigure, 7, 110, 200, 0xFF2060C0}, // convex lens
    {kPhysics, kTypePhyMovement, 0, 360, 400, 0xFF202020},
    // Maths: axes and a wave, the sine and a parabola plotted, then the figures of plane and
    // solid geometry.
    {kMaths, kTypeMathsFigure, kMathsAxes, 240, 200, 0xFF202020},
    {kMaths, kTypeMathsFigure, kMathsWaveUp, 240, 120, 0xFF2060C0},
    {kMaths, kTypeMathsCurve, 0, 420, 300, 0xFFC03020},
    {kMaths, kTypeMathsCurve, 0, 300, 300, 0xFF2060C0, nullptr, &PlotParabola},
    {kMaths, kTypeLine, 0, 240, 0, 0xFF202020},
    {kMaths, kTypeTriFigure, kTriIsosceles, 180, 150, 0xFF2060C0},
    {kMaths, kTypeTriFigure, kTriRight, 180, 150, 0xFF2060C0},
    {kMaths, kTypeTriFigure, kTriRectangle, 200, 130, 0xFF2060C0},
    {kMaths, kTypeTriFigure, kTriParallelogram, 220, 120, 0xFF2060C0},
    {kMaths, kTypeTriFigure, kTriRhombus, 160, 200, 0xFF2060C0},
    {kMaths, kTypeTriFigure, kTriPentagon, 170, 170, 0xFF2060C0},
    {kMaths, kTypeTriFigure, kTriHexagon, 180, 160, 0xFF2060C0},
    {kMaths, kTypeFixFigure, kFixCircle, 170, 170, 0xFF2060C0},
    {kMaths, kTypeFixFigure, kFixEllipse, 220, 140, 0xFF2060C0},
    {kMaths, kTypeFixFigure, kFixCube, 170, 170, 0xFF2060C0},
    {kMaths, kTypeFixFigure, kFixCylinder, 140, 200, 0xFF2060C0},
    {kMaths, kTypeFixFigure, kFixCone, 150, 200, 0xFF2060C0},
    {kMaths, kTypeArcAndAngle, kAngle, 200, 150, 0xFF2060C0},
    {kMaths, kTypeText, 0, 0, 0, 0xFF202020, "a² + b² = c²"},
    {.file = kMaths, .type = kTypeFormula, .kind = 0, .width = 0, .height = 0, .colour = 0xFF202020, .finish = &GiveFormula<FractionSum>},
    {.file = kMaths, .type = kTypeFormula, .kind = 0, .width = 0, .height = 0, .colour = 0xFF202020, .finish = &GiveFormula<RootOfSquares>},
    {.file = kMaths, .type = kTypeFormula, .kind = 0, .width = 0, .height = 0, .colour = 0xFF202020, .finish = &GiveFormula<QuadraticFormula>},
    {kMaths, kTypeDataGraph, 0, 400, 300, 0xFF202020, nullptr, &ChartMarks<ChartData::kHistogram2D>},
    {kMaths, kTypeDataGraph, 0, 400, 300, 0xFF202020, nullptr, &ChartMarks<ChartData::kPieChart>},
    // Chinese: characters and a line of a poem to write out.
    {kChinese, kTypeText, 0, 0, 0, 0xFF202020, "春眠不觉晓，处处闻啼鸟。"},
    {kChinese, kTypePhoneticize, 0, 0, 0, 0xFF202020, "春眠不觉晓，处处闻啼鸟。", &RenderPinyin},
    {kChinese, kTypeText, 0, 0, 0, 0xFF202020, "人"},
    {kChinese, kTypeText, 0, 0, 0, 0xFF202020, "大"},
    {kChinese, kTypeText, 0, 0, 0, 0xFF202020, "天"},
    {kChinese, kTypeStrokeOrder, 0, 160, 160, 0xFF202020, nullptr, &WriteCharacter<u'人'>},
    {kChinese, kTypeStrokeOrder, 0, 160, 160, 0xFF202020, nullptr, &WriteCharacter<u'大'>},
    {kChinese, kTypeStrokeOrder, 0, 160, 160, 0xFF202020, nullptr, &WriteCharacter<u'天'>},
    {kChinese, kTypeStrokeOrder, 0, 160, 160, 0xFF202020, nullptr, &WriteCharacter<u'永'>},
    {kChinese, kTypeStrokeOrder, 0, 160, 160, 0xFF202020, nullptr, &WriteCharacter<u'我'>},
    // The teacher's own resources start with two objects of their own files.
    {"CustomRes/Default/Star.dat", kTypeTriFigure, kTriStar, 160, 160, 0xFFE0A000},
    {"CustomRes/Default/Double arrow.dat", kTypeTriFigure, kTriDoubleArrow, 220, 70, 0xFF2060C0},
};

const QFont& ObjectFont()
{
    static const QFont font = PointFont(QStringLiteral("Tahoma"), 28);
    return font;
}

// The row's object of that kind made as the board makes it with the kind's tool, its box at
// (0, 0); null, after naming the row, when the kind cannot make one.
std::unique_ptr<PenNode> MakeObject(const SavedObjectRow& row, int32_t kind)
{
    const QSize box = row.size ? row.size(kind) : QSize(row.width, row.height);
    const TypeRow* type = FindTypeRow(row.type);
    std::unique_ptr<PenNode> object;
    if (type && type->create) {
        ToolSettings settings;
        settings.tool = row.type;
        settings.toolKind = kind;
        settings.penColor = row.colour;
        settings.penWidth = 3.0f;
        object = type->create(settings);
    } else if (type && type->make) {
        object = type->make();
        if (object)
            object->SetColor(row.colour);
    }
    if (!object) {
        std::fprintf(stderr, "%s: type %d of %s has no maker\n", kTool, row.type, row.file);
        return nullptr;
    }
    if (row.text) {
        object->SetProperty(kPropertyText, {QString::fromUtf8(row.text)});
        object->SetProperty(kPropertyFont, {ObjectFont()});
        object->SetProperty(kPropertyTextPosition, {QPointF(0, 0)});
    } else if (type->creation == Creation::ByPoints) {
        object->AddPoint(0, box.height(), uint8_t(1), 0);
        object->AddPoint(box.width(), 0, uint8_t(1), 0);
    } else {
        object->SetProperty(kPropertyRect, {CRect(0, 0, box.width(), box.height())});
    }
    if (row.finish)
        row.finish(*object);
    object->RecalcBounds();
    const QRect made = object->GetTransformedBounds();
    object->Translate(float(-made.x()), float(-made.y()));
    return object;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", kTool, qPrintable(path));
        return false;
    }
    return true;
}

bool WriteSavedObjects(const QString& library)
{
    // Collections by file, in the order of their first row; a single object's file is a
    // collection file of "VirtualClassRes" only when it lies there.
    std::vector<QString> order;
    std::map<QString, std::vector<std::unique_ptr<PenNode>>> files;
    for (const SavedObjectRow& row : kSavedObjects) {
        for (int32_t kind = row.kind; kind <= std::max(row.kind, row.lastKind); ++kind) {
            std::unique_ptr<PenNode> object = MakeObject(row, kind);
            if (!object)
                return false;
            const QString file = QString::fromUtf8(row.file);
            if (!files.contains(file))
                order.push_back(file);
            files[file].push_back(std::move(object));
        }
    }
    bool ok = true;
    for (const QString& file : order) {
        const std::vector<std::unique_ptr<PenNode>>& objects = files[file];
        DataStream stream;
        if (file.startsWith(QLatin1String("VirtualClassRes/"))) {
            stream.WriteInt(int32_t(objects.size()));
            for (const auto& object : objects)
                SavePenNode(stream, *object);
        } else {
            SavePenNode(stream, *objects.front());
        }
        ok = WriteFile(library + u'/' + file, stream.ToByteArray()) && ok;
    }
    return ok;
}

// ---- the texts --------------------------------------------------------------------------------

struct TextFileRow {
    const char* file;
    std::vector<const char*> lines;
};

const TextFileRow kTextFiles[] = {
    {"TextRes/Animals.txt",
     {"cat 猫", "dog 狗", "bird 鸟", "fish 鱼", "horse 马", "cow 牛", "sheep 羊", "rabbit 兔子", "tiger 老虎",
      "panda 熊猫", "elephant 大象", "monkey 猴子"}},
    {"TextRes/Classroom.txt",
     {"Good morning, class! 同学们早上好！", "Please open your books. 请打开书。", "Listen carefully. 请认真听。",
      "Work in pairs. 两人一组。", "Hands up, please. 请举手。", "Well done! 做得好！", "Any questions? 有问题吗？",
      "Time for a break. 休息一下。", "See you tomorrow! 明天见！"}},
    {"TextRes/Colours.txt",
     {"red 红色", "orange 橙色", "yellow 黄色", "green 绿色", "blue 蓝色", "purple 紫色", "black 黑色", "white 白色"}},
    {"TextRes/Numbers/English.txt",
     {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"}},
    {"TextRes/Numbers/Chinese.txt", {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"}},
};

// UTF-16 with its byte-order mark, every line ended by CR LF: what the panel reads in every
// language.
QByteArray Utf16Lines(const std::vector<const char*>& lines)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const char* line : lines) {
        const QString text = QString::fromUtf8(line) + QStringLiteral("\r\n");
        for (const QChar c : text) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
    }
    return bytes;
}

// ---- the web links ------------------------------------------------------------------------------

struct LinkRow {
    const char* name;
    const char* address;
};

const LinkRow kLinks[] = {
    {"Encyclopedia", "https://www.wikipedia.org/"},
    {"World map", "https://www.openstreetmap.org/"},
    {"Free books", "https://www.gutenberg.org/"},
};

// ---- the pictures ---------------------------------------------------------------------------------

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 240;
const QColor kOutline(36, 56, 76);

QPen Outline(double width = 4)
{
    return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPolygonF Regular(QPointF c, double r, int corners, double startDegrees)
{
    QPolygonF p;
    for (int i = 0; i < corners; ++i) {
        const double a = (startDegrees + 360.0 * i / corners) * M_PI / 180.0;
        p << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return p;
}

QPolygonF Star(QPointF c, double outer, double inner)
{
    QPolygonF p;
    for (int i = 0; i < 10; ++i) {
        const double a = (-90.0 + 36.0 * i) * M_PI / 180.0, r = i % 2 ? inner : outer;
        p << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return p;
}

// A block arrow pointing right across the picture, turned by `degrees`.
void BlockArrow(QPainter& g, double degrees, const QColor& fill)
{
    g.save();
    g.translate(kPictureWidth / 2.0, kPictureHeight / 2.0);
    g.rotate(degrees);
    const QPolygonF arrow({QPointF(-110, -30), QPointF(20, -30), QPointF(20, -70), QPointF(110, 0), QPointF(20, 70),
                           QPointF(20, 30), QPointF(-110, 30)});
    g.setPen(Outline());
    g.setBrush(fill);
    g.drawPolygon(arrow);
    g.restore();
}

void ClockFace(QPainter& g, bool hands)
{
    const QPointF c(kPictureWidth / 2.0, kPictureHeight / 2.0);
    const double r = 105;
    g.setPen(Outline(6));
    g.setBrush(Qt::white);
    g.drawEllipse(c, r, r);
    for (int i = 0; i < 60; ++i) {
        const double a = i * M_PI / 30;
        const double inner = i % 5 ? r - 8 : r - 16;
        g.setPen(Outline(i % 5 ? 1.5 : 3.5));
        g.drawLine(QPointF(c.x() + inner * std::sin(a), c.y() - inner * std::cos(a)),
                   QPointF(c.x() + (r - 4) * std::sin(a), c.y() - (r - 4) * std::cos(a)));
    }
    QFont font = PointFont(QStringLiteral("Tahoma"), 15, FontStyleBold);
    g.setFont(font);
    g.setPen(kOutline);
    for (int h = 1; h <= 12; ++h) {
        const double a = h * M_PI / 6, d = r - 32;
        const QPointF at(c.x() + d * std::sin(a), c.y() - d * std::cos(a));
        g.drawText(QRectF(at.x() - 16, at.y() - 12, 32, 24), Qt::AlignCenter, QString::number(h));
    }
    if (hands) {
        // Ten past ten.
        const auto hand = [&](double degrees, double length, double width, const QColor& colour) {
            const double a = degrees * M_PI / 180;
            g.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
            g.drawLine(c, QPointF(c.x() + length * std::sin(a), c.y() - length * std::cos(a)));
        };
        hand(305, 55, 8, kOutline);
        hand(60, 80, 5, kOutline);
        hand(180, 85, 2, QColor(210, 40, 40));
    }
    g.setPen(Qt::NoPen);
    g.setBrush(kOutline);
    g.drawEllipse(c, 6, 6);
}

// An island's coastline through a ring of points, smoothed.
QPainterPath Coastline(QPointF c, double scale)
{
    static constexpr double kRadii[] = {1.0, 0.82, 0.95, 0.7, 0.88, 1.05, 0.9, 0.62, 0.8, 1.0, 0.92, 0.75};
    constexpr int n = int(std::size(kRadii));
    std::vector<QPointF> p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        p.emplace_back(c.x() + scale * 1.35 * kRadii[i] * std::cos(a), c.y() + scale * kRadii[i] * std::sin(a));
    }
    QPainterPath path;
    const auto mid = [&](int i) { return (p[size_t(i % n)] + p[size_t((i + 1) % n)]) / 2; };
    path.moveTo(mid(0));
    for (int i = 1; i <= n; ++i)
        path.quadTo(p[size_t(i % n)], mid(i));
    path.closeSubpath();
    return path;
}

void CompassRose(QPainter& g, QPointF c, double r)
{
    g.setPen(Outline(1.5));
    for (int i = 0; i < 4; ++i) {
        g.save();
        g.translate(c);
        g.rotate(90.0 * i);
        g.setBrush(i == 0 ? QColor(210, 40, 40) : QColor(250, 250, 250));
        g.drawPolygon(QPolygonF({QPointF(0, -r), QPointF(r * 0.22, 0), QPointF(-r * 0.22, 0)}));
        g.restore();
    }
    g.setFont(PointFont(QStringLiteral("Tahoma"), 11, FontStyleBold));
    g.setPen(kOutline);
    g.drawText(QRectF(c.x() - 10, c.y() - r - 20, 20, 18), Qt::AlignCenter, QStringLiteral("N"));
}

void IslandMap(QPainter& g)
{
    g.setPen(QPen(QColor(150, 185, 215), 1, Qt::DashLine));
    for (int x = 40; x < kPictureWidth; x += 40)
        g.drawLine(x, 0, x, kPictureHeight);
    for (int y = 40; y < kPictureHeight; y += 40)
        g.drawLine(0, y, kPictureWidth, y);
    const QPainterPath land = Coastline(QPointF(145, 125), 80);
    g.setPen(QPen(QColor(40, 110, 190), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(QColor(200, 230, 180));
    g.drawPath(land);
    CompassRose(g, QPointF(280, 190), 26);
}

void LightBulb(QPainter& g)
{
    const QPointF c(160, 95);
    QPainterPath bulb;
    bulb.addEllipse(c, 62, 62);
    QPainterPath neck;
    neck.addRect(QRectF(130, 140, 60, 38));
    g.setPen(Outline());
    g.setBrush(QColor(255, 225, 80));
    g.drawPath(bulb.united(neck));
    g.setBrush(QColor(170, 175, 185));
    g.drawRoundedRect(QRectF(128, 176, 64, 34), 6, 6);
    g.drawLine(QPointF(130, 188), QPointF(190, 188));
    g.drawLine(QPointF(130, 199), QPointF(190, 199));
    g.setPen(Outline(3));
    g.drawPolyline(QPolygonF({QPointF(145, 140), QPointF(150, 100), QPointF(160, 115), QPointF(170, 100), QPointF(175, 140)}));
}

void Book(QPainter& g)
{
    g.setPen(Outline());
    g.setBrush(QColor(70, 130, 200));
    g.drawRoundedRect(QRectF(55, 40, 210, 160), 8, 8);
    g.setBrush(Qt::white);
    g.drawRect(QRectF(70, 52, 88, 136));
    g.drawRect(QRectF(162, 52, 88, 136));
    g.setPen(Outline(2.5));
    for (int y = 75; y < 180; y += 20) {
        g.drawLine(QPointF(82, y), QPointF(146, y));
        g.drawLine(QPointF(174, y), QPointF(238, y));
    }
}

void Pencil(QPainter& g)
{
    g.save();
    g.translate(160, 120);
    g.rotate(-35);
    g.setPen(Outline());
    g.setBrush(QColor(250, 200, 40));
    g.drawRect(QRectF(-100, -20, 160, 40));
    g.setBrush(QColor(240, 150, 160));
    g.drawRoundedRect(QRectF(-130, -20, 32, 40), 6, 6);
    g.setBrush(QColor(240, 215, 170));
    g.drawPolygon(QPolygonF({QPointF(60, -20), QPointF(120, 0), QPointF(60, 20)}));
    g.setBrush(kOutline);
    g.drawPolygon(QPolygonF({QPointF(102, -6), QPointF(120, 0), QPointF(102, 6)}));
    g.restore();
}

void Glyph(QPainter& g, const QString& text, const QColor& colour)
{
    g.setPen(Outline());
    g.setBrush(colour);
    g.drawEllipse(QPointF(160, 120), 100, 100);
    g.setFont(PointFont(QStringLiteral("Tahoma"), 96, FontStyleBold));
    g.setPen(Qt::white);
    g.drawText(QRectF(60, 20, 200, 200), Qt::AlignCenter, text);
}

void Tick(QPainter& g)
{
    g.setPen(QPen(QColor(40, 150, 70), 30, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPolyline(QPolygonF({QPointF(70, 125), QPointF(135, 185), QPointF(250, 55)}));
}

void Cross(QPainter& g)
{
    g.setPen(QPen(QColor(210, 40, 40), 30, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(85, 45), QPointF(235, 195));
    g.drawLine(QPointF(235, 45), QPointF(85, 195));
}

void SpeechBubble(QPainter& g)
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(30, 25, 260, 150), 40, 40);
    QPainterPath tail;
    tail.moveTo(90, 160);
    tail.lineTo(70, 220);
    tail.lineTo(140, 170);
    tail.closeSubpath();
    g.setPen(Outline());
    g.setBrush(Qt::white);
    g.drawPath(bubble.united(tail));
    g.setPen(Qt::NoPen);
    g.setBrush(kOutline);
    for (int x : {115, 160, 205})
        g.drawEllipse(QPointF(x, 100), 12, 12);
}

void Heart(QPainter& g)
{
    QPainterPath heart;
    heart.moveTo(160, 210);
    heart.cubicTo(40, 140, 50, 30, 160, 75);
    heart.cubicTo(270, 30, 280, 140, 160, 210);
    g.setPen(Outline());
    g.setBrush(QColor(225, 60, 80));
    g.drawPath(heart);
}

void CurvedArrow(QPainter& g)
{
    QPainterPath arc;
    arc.moveTo(60, 190);
    arc.cubicTo(60, 60, 200, 40, 235, 110);
    g.setPen(QPen(QColor(40, 110, 210), 22, Qt::SolidLine, Qt::FlatCap));
    g.setBrush(Qt::NoBrush);
    g.drawPath(arc);
    g.setPen(Outline(3));
    g.setBrush(QColor(40, 110, 210));
    g.drawPolygon(QPolygonF({QPointF(200, 120), QPointF(275, 95), QPointF(255, 170)}));
}

void DoubleArrow(QPainter& g)
{
    g.setPen(Outline());
    g.setBrush(QColor(40, 150, 70));
    g.drawPolygon(QPolygonF({QPointF(20, 120), QPointF(90, 50), QPointF(90, 90), QPointF(230, 90), QPointF(230, 50),
                             QPointF(300, 120), QPointF(230, 190), QPointF(230, 150), QPointF(90, 150),
                             QPointF(90, 190)}));
}

struct PictureRow {
    const char* file;
    std::function<void(QPainter&)> draw;
};

std::vector<PictureRow> Pictures()
{
    const auto shape = [](QPolygonF polygon, QColor fill) {
        return [polygon, fill](QPainter& g) {
            g.setPen(Outline());
            g.setBrush(fill);
            g.drawPolygon(polygon);
        };
    };
    const QPointF c(kPictureWidth / 2.0, kPictureHeight / 2.0);
    const auto circle = [c](QPainter& g) {
        g.setPen(Outline());
        g.setBrush(QColor(70, 140, 220));
        g.drawEllipse(c, 100, 100);
    };
    return {
        // The folder's own: a first look at each kind.
        {"PicRes/Arrow.png", [](QPainter& g) { BlockArrow(g, 0, QColor(40, 110, 210)); }},
        {"PicRes/Clock face.png", [](QPainter& g) { ClockFace(g, true); }},
        {"PicRes/Island map.png", IslandMap},
        {"PicRes/Light bulb.png", LightBulb},
        {"PicRes/Star.png", shape(Star(c + QPointF(0, 8), 110, 45), QColor(250, 205, 40))},
        {"PicRes/Shapes/Circle.png", circle},
        {"PicRes/Shapes/Square.png", shape(Regular(c, 130, 4, 45), QColor(60, 170, 90))},
        {"PicRes/Shapes/Triangle.png", shape(Regular(c + QPointF(0, 20), 120, 3, -90), QColor(240, 140, 40))},
        {"PicRes/Shapes/Star.png", shape(Star(c + QPointF(0, 8), 110, 45), QColor(250, 205, 40))},
        {"PicRes/Shapes/Hexagon.png", shape(Regular(c, 105, 6, 0), QColor(150, 90, 200))},
        {"PicRes/Shapes/Heart.png", Heart},
        {"PicRes/Arrows/Right.png", [](QPainter& g) { BlockArrow(g, 0, QColor(40, 110, 210)); }},
        {"PicRes/Arrows/Left.png", [](QPainter& g) { BlockArrow(g, 180, QColor(40, 110, 210)); }},
        {"PicRes/Arrows/Up.png", [](QPainter& g) { BlockArrow(g, -90, QColor(40, 110, 210)); }},
        {"PicRes/Arrows/Down.png", [](QPainter& g) { BlockArrow(g, 90, QColor(40, 110, 210)); }},
        {"PicRes/Arrows/Curved.png", CurvedArrow},
        {"PicRes/Arrows/Both ways.png", DoubleArrow},
        {"PicRes/Maps/Island map.png", IslandMap},
        {"PicRes/Maps/Compass rose.png", [](QPainter& g) { CompassRose(g, QPointF(160, 135), 90); }},
        {"PicRes/Clocks/Clock face.png", [](QPainter& g) { ClockFace(g, true); }},
        {"PicRes/Clocks/Clock without hands.png", [](QPainter& g) { ClockFace(g, false); }},
        {"PicRes/Icons/Light bulb.png", LightBulb},
        {"PicRes/Icons/Book.png", Book},
        {"PicRes/Icons/Pencil.png", Pencil},
        {"PicRes/Icons/Question.png", [](QPainter& g) { Glyph(g, QStringLiteral("?"), QColor(40, 110, 210)); }},
        {"PicRes/Icons/Idea.png", [](QPainter& g) { Glyph(g, QStringLiteral("!"), QColor(240, 140, 40)); }},
        {"PicRes/Icons/Right.png", Tick},
        {"PicRes/Icons/Wrong.png", Cross},
        {"PicRes/Icons/Speech.png", SpeechBubble},
    };
}

bool WritePictures(const QString& library)
{
    bool ok = true;
    for (const PictureRow& row : Pictures()) {
        QImage picture(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter g(&picture);
            g.setRenderHint(QPainter::Antialiasing, true);
            g.setRenderHint(QPainter::TextAntialiasing, true);
            row.draw(g);
        }
        const QString path = library + u'/' + QString::fromUtf8(row.file);
        ok = SavePng(picture, QFileInfo(path).path(), QFileInfo(path).fileName(), kTool) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    const QString folder = ProgramFolderArgument(argc, argv, kTool);
    if (folder.isEmpty())
        return 2;
    // Text objects measure their glyphs; pictures draw text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The kinds read their tables (pinyin, strokes) from the program folder being written.
    qputenv("VANTORA_PROGRAM_DIR", QFile::encodeName(folder));
    InstallKinds();
    const QString library = folder + QStringLiteral("/ResLib");
    bool ok = WritePictures(library);
    for (const TextFileRow& row : kTextFiles)
        ok = WriteFile(library + u'/' + QString::fromUtf8(row.file), Utf16Lines(row.lines)) && ok;
    for (const LinkRow& link : kLinks)
        ok = WriteFile(library + QStringLiteral("/NetRes/") + QString::fromUtf8(link.name) + QStringLiteral(".url"),
                       QByteArray("[InternetShortcut]\r\nURL=") + link.address + "\r\n")
            && ok;
    ok = QDir().mkpath(library + QStringLiteral("/AuxiliaryToolsRes")) && ok;
    ok = WriteSavedObjects(library) && ok;
    return ok ? 0 : 1;
}
