#include "exchange/CHWRecognizer.h"

#include "exchange/InkCharacters.h"
#include "tests/exchange/PrintedInk.h"
#include "tests/TestSupport.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

using printed_ink::Ink;

// Returns the first installed engine whose language list holds exactly this tag, or null when
// there is none; callers test for null and skip, since handwriting data depends on the machine.
std::shared_ptr<InkEngine> Installed(const QString& language)
{
    for (const auto& engine : InstalledInkEngines())
        if (engine->Languages().contains(language))
            return engine;
    return nullptr;
}

// An engine with predictable answers: its readings are its name and a running number, whatever the
// strokes are. An empty language list makes it stand for a gesture recogniser, which reads no
// language.
class Counting : public InkEngine {
public:
    Counting(QString n, int offers, QStringList langs = {QStringLiteral("x")}) : name(std::move(n)), offers(offers), langs(std::move(langs)) {}
    QString Name() const override { return name; }
    QStringList Languages() const override { return langs; }
    QStringList Recognize(const std::vector<InkStroke>&, int most) override
    {
        QStringList out;
        // Asked for 3, an engine with 5 offers returns min(5, 5) = 5 readings and one with 2
        // offers returns 2, so both a list that is too long and one that is short reach the
        // caller.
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
    // Fatal, because the next lines index into the result.
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[1].size(), 2u);
    EXPECT_EQ(three[2].size(), 3u);
    // Close beside it but written after a long pause: a character of its own; overlapping
    // it after the pause: part of it.
    std::vector<InkStroke> ink = Ink({"one"});
    InkStroke later = ink[0];
    for (QPointF& p : later.points)
        p += QPointF(105, 0);
    // One tick past the allowed pause, so time alone separates the strokes; the shift of 105 keeps
    // the copy from overlapping the first.
    later.startTick = ink[0].endTick + kCharacterPauseMs + 1;
    ink.push_back(later);
    EXPECT_EQ(SplitIntoCharacters(ink).size(), 2u);
    // Only the points change. The stroke still starts after the pause, so nothing but the overlap
    // can join it to the first character.
    ink[1].points = {{150, 230}, {150, 270}};
    EXPECT_EQ(SplitIntoCharacters(ink).size(), 1u);
}

TEST(CHWRecognizer, ListsAndChoosesOnlyRecognisersThatReadALanguage)
{
    InkEngineList engines = {std::make_shared<Counting>(QStringLiteral("gesture"), 1, QStringList()),
                             std::make_shared<Counting>(QStringLiteral("a"), 5),
                             std::make_shared<Counting>(QStringLiteral("b"), 2)};
    // The callback captures the list by reference, so engines must outlive r.
    CHWRecognizer r([&] { return engines; });
    QObject window;
    // A null window is refused, yet the same object can be initialised properly afterwards.
    EXPECT_EQ(r.Init(nullptr), 0);
    ASSERT_EQ(r.Init(&window), 1);
    EXPECT_TRUE(r.IsReady());
    QStringList names;
    // The result is a status and no count: 1 here with two names, 1 again below with an empty
    // list, and 0 only where no engine is installed.
    EXPECT_EQ(r.GetRecognizerNames(names), 1);
    EXPECT_EQ(names, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(r.CurrentRecognizerName(), QStringLiteral("a")); // the default: the first
    // Selecting an engine that reads no language is ignored and leaves the earlier choice
    // standing.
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
    // Of the 5 readings of "a" 3 are kept, the 2 of "b" fit under the limit, and a limit of 1
    // leaves one. The same ink serves all three rounds, so Recognize must not use it up.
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

    // Only a gesture recogniser: installed, but nothing to list or to read with.
    InkEngineList gestures = {engines.front()};
    CHWRecognizer gesturesOnly([&] { return gestures; });
    EXPECT_EQ(gesturesOnly.Init(&window), 0);
    names.clear();
    EXPECT_EQ(gesturesOnly.GetRecognizerNames(names), 1);
    EXPECT_TRUE(names.isEmpty());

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
    // An initializer_list does not own its elements. Here the braces initialise an aggregate, so
    // the arrays behind them live as long as cases does.
    struct ReadCase { std::initializer_list<const char*> letters; const char* text; };
    const ReadCase cases[] = {
        {{"L", "I", "T"}, "LIT"},
        {{"T", "H", "E"}, "THE"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        const QStringList read = engine->Recognize(Ink(c.letters, 100, 90), 1);
        ASSERT_FALSE(read.isEmpty());
        // Spaces are dropped because an engine may read separate capitals as separate words. The
        // copy is needed as remove() changes the string and read is const.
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
    // The last case has three characters in one piece of ink, which must come back in writing
    // order as a single reading.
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

TEST(CHWRecognizer, ReadsWrittenDigitsWithTheLatinRecogniser)
{
    const auto engine = Installed(QStringLiteral("en"));
    if (!engine)
        GTEST_SKIP() << "no Latin handwriting data installed";
    const QStringList read = engine->Recognize(Ink({"1", "2"}, 100, 100), 1); // written close, as one number
    ASSERT_FALSE(read.isEmpty());
    // Spaces are not removed here, so a reading of "1 2" would fail.
    EXPECT_EQ(read.front(), QStringLiteral("12"));
}
