#include "exchange/CHWRecognizer.h"

#include "exchange/InkCharacters.h"
#include "tests/TestSupport.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

// Strokes of printed characters in a 100 x 100 box, as a pen writes them (points every few px).
using Polyline = std::vector<QPointF>;
std::vector<Polyline> Character(const char* which)
{
    const std::string c = which;
    if (c == "one")
        return {{{10, 50}, {30, 50}, {50, 50}, {70, 50}, {90, 50}}};
    if (c == "ten")
        return {{{10, 45}, {30, 45}, {50, 45}, {70, 45}, {90, 45}}, {{50, 8}, {50, 30}, {50, 50}, {50, 70}, {50, 92}}};
    if (c == "two")
        return {{{20, 30}, {40, 30}, {60, 30}, {80, 30}}, {{5, 75}, {30, 75}, {55, 75}, {80, 75}, {95, 75}}};
    if (c == "up")
        return {{{45, 5}, {45, 30}, {45, 60}, {45, 90}}, {{45, 45}, {65, 45}, {85, 45}},
                {{5, 90}, {30, 90}, {55, 90}, {80, 90}, {95, 90}}};
    // Capital letters, narrower than the box.
    if (c == "L")
        return {{{30, 5}, {30, 35}, {30, 65}, {30, 95}, {50, 95}, {70, 95}}};
    if (c == "I")
        return {{{50, 5}, {50, 35}, {50, 65}, {50, 95}}};
    if (c == "T")
        return {{{20, 5}, {50, 5}, {80, 5}}, {{50, 5}, {50, 35}, {50, 65}, {50, 95}}};
    if (c == "H")
        return {{{25, 5}, {25, 50}, {25, 95}}, {{75, 5}, {75, 50}, {75, 95}}, {{25, 50}, {50, 50}, {75, 50}}};
    if (c == "E")
        return {{{70, 5}, {30, 5}, {30, 50}, {30, 95}, {70, 95}}, {{30, 50}, {65, 50}}};
    return {};
}

// The strokes of several characters side by side, `pitch` px apart, written 300 ms apart.
std::vector<InkStroke> Ink(std::initializer_list<const char*> characters, double at = 100, double pitch = 150)
{
    std::vector<InkStroke> ink;
    uint32_t tick = 1000;
    double x = at;
    for (const char* which : characters) {
        for (const Polyline& line : Character(which)) {
            InkStroke stroke;
            stroke.startTick = tick;
            for (const QPointF& p : line)
                stroke.points.push_back(QPointF(x + p.x(), 200 + p.y()));
            tick += 150;
            stroke.endTick = tick;
            tick += 300;
            ink.push_back(stroke);
        }
        x += pitch;
    }
    return ink;
}

std::shared_ptr<InkEngine> Installed(const QString& language)
{
    for (const auto& engine : InstalledInkEngines())
        if (engine->Languages().contains(language))
            return engine;
    return nullptr;
}

class Counting : public InkEngine {
public:
    Counting(QString n, int offers, QStringList langs = {QStringLiteral("x")}) : name(std::move(n)), offers(offers), langs(std::move(langs)) {}
    QString Name() const override { return name; }
    QStringList Languages() const override { return langs; }
    QStringList Recognize(const std::vector<InkStroke>&, int most) override
    {
        QStringList out;
        for (int i = 0; i < std::min(offers, most + 2); ++i) // offers more than asked: the recogniser cuts
            out << name + QString::number(i);
        return out;
    }
    QString name;
    int offers;
    QStringList langs;
};

} // namespace

TEST(CHWRecognizer, StrokesAreGroupedIntoCharactersByGapsInSpaceAndTime)
{
    EXPECT_EQ(SplitIntoCharacters(Ink({"ten"})).size(), 1u);
    EXPECT_EQ(SplitIntoCharacters(Ink({"two"})).size(), 1u);
    const auto three = SplitIntoCharacters(Ink({"one", "ten", "up"}));
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[1].size(), 2u);
    EXPECT_EQ(three[2].size(), 3u);
    // Close beside it but written after a long pause: a character of its own; overlapping
    // it after the pause: part of it.
    std::vector<InkStroke> ink = Ink({"one"});
    InkStroke later = ink[0];
    for (QPointF& p : later.points)
        p += QPointF(105, 0);
    later.startTick = ink[0].endTick + kCharacterPauseMs + 1;
    ink.push_back(later);
    EXPECT_EQ(SplitIntoCharacters(ink).size(), 2u);
    ink[1].points = {{150, 230}, {150, 270}};
    EXPECT_EQ(SplitIntoCharacters(ink).size(), 1u);
}

TEST(CHWRecognizer, ListsAndChoosesOnlyRecognisersThatReadALanguage)
{
    InkEngineList engines = {std::make_shared<Counting>(QStringLiteral("gesture"), 1, QStringList()),
                             std::make_shared<Counting>(QStringLiteral("a"), 5),
                             std::make_shared<Counting>(QStringLiteral("b"), 2)};
    CHWRecognizer r([&] { return engines; });
    QObject window;
    EXPECT_EQ(r.Init(nullptr), 0);
    ASSERT_EQ(r.Init(&window), 1);
    EXPECT_TRUE(r.IsReady());
    QStringList names;
    EXPECT_EQ(r.GetRecognizerNames(names), 1);
    EXPECT_EQ(names, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(r.CurrentRecognizerName(), QStringLiteral("a")); // the default: the first
    r.SelectRecognizer(QStringLiteral("gesture"));
    EXPECT_EQ(r.CurrentRecognizerName(), QStringLiteral("a"));
    r.SelectRecognizer(QStringLiteral("b"));
    EXPECT_EQ(r.CurrentRecognizerName(), QStringLiteral("b"));

    // At most the most-alternates readings; no ink, nothing.
    QStringList read;
    EXPECT_FALSE(r.Recognize(read));
    r.BeginStroke({1, 1}, 10);
    r.AddPoint({5, 5}, 20);
    r.EndStroke(30);
    struct AlternatesCase { const char* engine; int most; int expected; };
    for (const AlternatesCase& c : {AlternatesCase{"a", 3, 3}, AlternatesCase{"b", 3, 2}, AlternatesCase{"a", 1, 1}}) {
        SCOPED_TRACE(c.engine);
        r.SelectRecognizer(QString::fromLatin1(c.engine));
        r.SetMaxAlternates(c.most);
        read.clear();
        EXPECT_TRUE(r.Recognize(read));
        EXPECT_EQ(read.size(), c.expected);
    }
    r.ClearInk();
    EXPECT_TRUE(r.GetInk().empty());

    // A machine without any recogniser: Init fails, nothing is listed.
    CHWRecognizer none([] { return InkEngineList(); });
    EXPECT_EQ(none.Init(&window), 0);
    names.clear();
    EXPECT_EQ(none.GetRecognizerNames(names), 0);
    EXPECT_TRUE(names.isEmpty());
}

TEST(CHWRecognizer, ReadsPrintedLatinLettersFromTheirStrokes)
{
    const auto engine = Installed(QStringLiteral("en"));
    if (!engine)
        GTEST_SKIP() << "no English handwriting data installed";
    struct ReadCase { std::initializer_list<const char*> letters; const char* text; };
    const ReadCase cases[] = {
        {{"L", "I", "T"}, "LIT"},
        {{"T", "H", "E"}, "THE"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        const QStringList read = engine->Recognize(Ink(c.letters, 100, 90), 1);
        ASSERT_FALSE(read.isEmpty());
        EXPECT_EQ(QString(read.front()).remove(u' '), QString::fromLatin1(c.text));
    }
    EXPECT_TRUE(engine->Recognize({}, 1).isEmpty());
}

TEST(CHWRecognizer, ReadsPrintedChineseCharactersFromTheirStrokes)
{
    const auto engine = Installed(QStringLiteral("zh-CN"));
    if (!engine)
        GTEST_SKIP() << "no Chinese handwriting model installed";
    struct ReadCase { std::initializer_list<const char*> strokes; const char* text; };
    const ReadCase cases[] = {
        {{"one"}, "一"},
        {{"ten"}, "十"},
        {{"two"}, "二"},
        {{"up"}, "上"},
        {{"two", "ten", "one"}, "二十一"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        const QStringList read = engine->Recognize(Ink(c.strokes), 1);
        ASSERT_FALSE(read.isEmpty());
        EXPECT_EQ(read.front(), QString::fromUtf8(c.text));
    }
}
