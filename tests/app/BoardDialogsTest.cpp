/*
 * Drives the board's modal dialogs from test code and checks what reaches the objects on the page.
 * A test stores a callback in the board's drive, then issues a toolbar or menu command. When the
 * board opens a dialog, RunModal records its class name and hands it to that callback, which fills
 * in fields, presses buttons and returns the modal result. Fake curve, formula and chart objects
 * write the setter calls they receive to the fixture's shared log, while the table, inserted chart
 * and stroke tests look at real objects. The callback has to be in place before the command,
 * because without one the dialog counts as cancelled.
 */
#include "app/CVantoraDlg.h"
#include "tests/app/AnsweringHost.h"
#include "tests/app/BoardFixture.h"

#include "app/KindEditors.h"
#include "app/SettingData.h"
#include "board/PageNode.h"
#include "board/PenNode_Table.h"
#include "board/TypeTable.h"
#include "exchange/CWave.h"
#include "exchange/Sound.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"
#include "ui/CChartSettingDlg.h"
#include "ui/CFormulaDlg.h"
#include "ui/CLinkSettingDlg.h"
#include "ui/CMathsCurveSettingDlg.h"
#include "subjects/PenNode_Stroke.h"
#include "ui/CStrokeSettingDlg.h"
#include "ui/CTableSettingDlg.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Subject objects as the board reaches them: their operations recorded.
template <class Operations>
class FakeSubject : public PenNode, public Operations {
public:
    // The two points give the object an extent from (100, 100) to (200, 150), and it starts
    // selected so that menu commands find it without a click. The log is borrowed and has to
    // outlive the fake.
    explicit FakeSubject(int32_t typeNumber, QStringList* log) : log(log)
    {
        type = typeNumber;
        AddPoint(100, 100, 1, 0);
        AddPoint(200, 150, 1, 0);
        SetState(kStateSelected);
    }
    QStringList* log;
};

class FakeCurve : public FakeSubject<IMathsCurveObject> {
public:
    using FakeSubject::FakeSubject;
    // The copy constructor copies the log pointer too, so a setter called on a clone writes to the
    // same list as the original.
    std::unique_ptr<PenNode> Clone() const override { return std::make_unique<FakeCurve>(*this); }
    MathsCurveSettings GetSettings() const override { return settings; }
    void SetSettings(const MathsCurveSettings& s) override
    {
        *log << "curve " + s.function;
        settings = s;
    }
    MathsCurveSettings settings{QStringLiteral("sin[X]"), -10, 10, 1, 0, -5, 5, 1, 0};
};

// Plays a formula whose answers are fixed by the test. Its evaluable flag travels with a clone, so
// values tried on a copy give the same verdict as on the original.
class FakeFormula : public FakeSubject<IFormulaObject> {
public:
    using FakeSubject::FakeSubject;
    std::unique_ptr<PenNode> Clone() const override { return std::make_unique<FakeFormula>(*this); }
    bool IsCalculated() const override { return calculated; }
    // The entry includes the values held at this moment, so it also proves the order of calls:
    // "calculated 1 with a:2" appears only if SetVariableValues came first. The flag prints as 1
    // or 0.
    void SetCalculated(bool c) override
    {
        *log << QStringLiteral("calculated %1 with %2").arg(c).arg(values.join(u','));
        calculated = c;
    }
    QStringList GetVariables() const override { return variables; }
    void SetVariableValues(const QStringList& v) override { values = v; }
    bool IsEvaluable() override { return evaluable; }
    QStringList variables;
    QStringList values;
    bool calculated = false;
    bool evaluable = true;
};

class FakeChart : public FakeSubject<IChartObject> {
public:
    using FakeSubject::FakeSubject;
    std::unique_ptr<PenNode> Clone() const override { return std::make_unique<FakeChart>(*this); }
    // Hands out the address of the member itself, so a later SetChartData shows through a pointer
    // obtained earlier, and the pointer is good only while this fake lives.
    const ChartData* GetChartData() const override { return &data; }
    void SetChartData(const ChartData& d) override
    {
        *log << "chart " + d.GetTitle();
        data = d;
    }
    ChartData data;
};

// The board with its modal dialogs driven by the test instead of a user.
class DialogBoard : public CVantoraDlg {
public:
    // Takes the place of the user for each dialog opened; its return value is what the board sees
    // as the modal result.
    std::function<int(QDialog&)> drive;
    QStringList dialogs;
    AnsweringHost host{*this};
    // Goes into the same list as the dialogs, so an exact comparison of that list also fails if
    // the keyboard was launched unexpectedly.
    void LaunchOnScreenKeyboard() override { dialogs << "keyboard"; }

protected:
    // metaObject() is virtual, so the name is that of the actual dialog class although the
    // parameter is a plain QDialog. With no callback set the dialog is still recorded, then
    // rejected, so an unexpected one shows up in the list without blocking the run.
    int RunModal(QDialog& dialog) override
    {
        dialogs << dialog.metaObject()->className();
        return drive ? drive(dialog) : QDialog::Rejected;
    }
};

class BoardDialogsTest : public BoardFixture<DialogBoard> {
protected:
    PageNode& Page() { return *board->GetCurrentPage(); }
    // A selected fake on top of the page, set up first.
    template <class Fake>
    void Place(int32_t type, std::function<void(Fake&)> setUp = nullptr)
    {
        auto fake = std::make_unique<Fake>(type, &log);
        // Has to happen before AddObject, which takes over the ownership and leaves this pointer
        // empty.
        if (setUp)
            setUp(*fake);
        board->AddObject(std::move(fake), 0);
    }

    QStringList log;
};

// Nothing is typed before OnOK, so the 5 rows and 4 columns checked below are the values the
// dialog starts with.
TEST_F(BoardDialogsTest, TheTableButtonsDialogInsertsTheTable)
{
    board->drive = [](QDialog& d) {
        static_cast<CTableSettingDlg&>(d).OnOK();
        return d.result();
    };
    board->OnToolbarCommand(68);
    ASSERT_EQ(board->dialogs, QStringList({"CTableSettingDlg"}));
    ASSERT_EQ(Page().GetObjectCount(), 1);
    const auto* table = dynamic_cast<const PenNode_Table*>(Page().GetObject(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetRows(), 5);
    EXPECT_EQ(table->GetColumns(), 4);
}

TEST_F(BoardDialogsTest, TheLinkDialogStartsWithTheLinksAndStoresWhatIsTyped)
{
    Page().SetLink(QStringLiteral("/page.mp3"));
    QStringList started;
    board->drive = [&](QDialog& d) {
        auto& links = static_cast<CLinkSettingDlg&>(d);
        // Adds two entries per opening. The list is therefore compared after the first opening,
        // before the second one makes it longer.
        started << links.PageLinkEdit()->text() << links.ObjectLinkEdit()->text();
        links.ObjectLinkEdit()->setText(QStringLiteral("/object.wav"));
        links.OnOK();
        return d.result();
    };
    board->OnMenuItem(CVantoraDlg::kObjectMenu, 23);
    EXPECT_EQ(started, QStringList({"/page.mp3", ""})) << "nothing selected: an empty object link";
    EXPECT_EQ(Page().GetLink(), QStringLiteral("/page.mp3"));

    // The fake chart serves merely as a selected object here, so the same typed text now has
    // somewhere to go.
    Place<FakeChart>(kTypeDataGraph);
    board->OnMenuItem(CVantoraDlg::kObjectMenu, 23);
    EXPECT_EQ(Page().GetSelectedLink(), QStringLiteral("/object.wav"));
}

TEST_F(BoardDialogsTest, NewLinksStopTheSoundALinkStarted)
{
    // Three seconds of a quiet tone as the sound a link plays.
    CWave tone;
    // At 8000 samples a second and 2 bytes a sample, the 48000 bytes below last three seconds,
    // long enough to be still sounding while both dialogs are answered.
    tone.BuildFormat(1, 8000, 16);
    QByteArray samples(8000 * 2 * 3, '\0');
    // Writes just the high byte of each little-endian sample, giving 4 * 256 = 1024 or -1024. The
    // sign changes every 40 bytes, or 20 samples, so a full wave takes 40 samples: 200 Hz.
    for (int i = 0; i < samples.size(); i += 2)
        samples[i + 1] = char((i / 40) % 2 ? 4 : -4);
    tone.SetSamples(samples);
    const QString bell = QDir(temp.path()).filePath(QStringLiteral("bell.wav"));
    QFile file(bell);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && tone.Store(file));
    // Closing flushes the buffered data, so the player finds the complete file.
    file.close();
    const auto play = [&] {
        PlaySoundFile(bell);
        // Playback may start with a delay, so this polls for up to three seconds; false means that
        // no sound was heard of in that time, and the test is skipped.
        return QTest::qWaitFor([] { return IsSoundPlaying(); }, 3000);
    };
    if (!play())
        GTEST_SKIP() << "no sound output on this machine";
    const auto answer = [&](bool ok) {
        board->drive = [ok](QDialog& d) {
            auto& links = static_cast<CLinkSettingDlg&>(d);
            links.PageLinkEdit()->setText(QStringLiteral("/other.wav"));
            if (ok)
                links.OnOK();
            else
                d.reject();
            return d.result();
        };
        board->OnMenuItem(CVantoraDlg::kObjectMenu, 23);
    };
    // Cancelling has to come first: it needs the sound still running, and the accepted dialog then
    // ends it.
    answer(false);
    EXPECT_TRUE(IsSoundPlaying()) << "cancelled: the links and the sound stay";
    answer(true);
    EXPECT_FALSE(IsSoundPlaying());
    // Keeps the tone from running on into later tests if the expectation above failed; EXPECT,
    // unlike ASSERT, lets the test get this far.
    StopSound();
}

TEST_F(BoardDialogsTest, MathsCurveSettingsReachTheSelectedCurveOnly)
{
    board->OnMenuItem(CVantoraDlg::kObjectMenu, 28);
    EXPECT_TRUE(board->dialogs.isEmpty()) << "no curve selected: no dialog";

    Place<FakeCurve>(kTypeMathsCurve);
    QString shown;
    board->drive = [&](QDialog& d) {
        auto& curve = static_cast<CMathsCurveSettingDlg&>(d);
        // Index 1 is the second number of the settings, the 10 in the fake's initial values, which
        // the dialog shows as "10.0".
        shown = curve.FunctionEdit()->text() + u' ' + curve.ValueEdit(1)->text();
        curve.FunctionEdit()->setText(QStringLiteral("cos[X]"));
        curve.OnOK();
        return d.result();
    };
    board->OnMenuItem(CVantoraDlg::kObjectMenu, 28);
    EXPECT_EQ(shown, QStringLiteral("sin[X] 10.0"));
    EXPECT_EQ(log, QStringList({"curve cos[X]"}));
    const auto& curve = dynamic_cast<const FakeCurve&>(*Page().GetObject(0));
    EXPECT_EQ(curve.settings.function, QStringLiteral("cos[X]"));

    board->DeselectAll();
    // Calls the editor directly, since the menu item opens no dialog without a selected curve. The
    // log still holding its single entry shows that the deselected curve was left alone.
    board->KindEditors().ApplyMathsCurveSettings({QStringLiteral("tan[X]"), -1, 1, 1, 0, -1, 1, 1, 0});
    EXPECT_EQ(log.size(), 1) << "nothing selected: nothing changes";
}

TEST_F(BoardDialogsTest, CalculateAsksForValuesOnlyWhenTheFormulaHasVariables)
{
    // One row of the table: the formula's state, how the dialog is answered, and then the expected
    // dialogs, log entries and whether a message appears. A null drive goes with rows that expect
    // no dialog.
    struct Case { const char* what; QStringList variables; bool calculated; bool evaluable; std::function<int(QDialog&)> drive;
                  QStringList dialogs; QStringList log; bool told; };
    const auto enter = [](QDialog& d) {
        auto& values = static_cast<CFormulaDlg&>(d);
        // The user types just the value; the name is joined to it on the way, so "2" for the
        // variable "a" arrives at the formula as "a:2".
        values.ValueEdit(0)->setText(QStringLiteral("2"));
        values.OnCalculate();
        return d.result();
    };
    const auto cancel = [](QDialog&) { return int(QDialog::Rejected); };
    const Case cases[] = {
        {"no variables: evaluated at once", {}, false, true, nullptr, {}, {"calculated 1 with "}, false},
        {"values entered", {"a"}, false, true, enter, {"CFormulaDlg"}, {"calculated 1 with a:2"}, false},
        {"cancelled: evaluated without values", {"a"}, false, true, cancel, {"CFormulaDlg"}, {"calculated 1 with "}, false},
        {"a calculated formula is switched off", {"a"}, true, true, nullptr, {}, {"calculated 0 with "}, false},
        {"values that give no result: the user is told, nothing changes", {"a"}, false, false, enter, {"CFormulaDlg"}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's formula, so that object 0 is the one placed next. The
        // qualified name calls FileNode's own version, not an override.
        board->FileNode::ClearPage();
        Place<FakeFormula>(kTypeFormula, [&](FakeFormula& f) {
            f.variables = c.variables;
            f.calculated = c.calculated;
            f.evaluable = c.evaluable;
        });
        // The records are emptied after the formula is placed, so the comparisons below cover the
        // menu command alone.
        board->dialogs.clear();
        board->host.asked.clear();
        log.clear();
        board->drive = c.drive;
        board->OnMenuItem(CVantoraDlg::kObjectMenu, 25);
        EXPECT_EQ(board->dialogs, c.dialogs);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(board->host.asked, c.told ? QStringList{"This formula gives no result with these values."} : QStringList{});
        if (c.told) {
            // The log cannot show this, because SetVariableValues writes no entry; the original's
            // own values have to be looked at.
            EXPECT_TRUE(dynamic_cast<const FakeFormula&>(*Page().GetObject(0)).values.isEmpty()) << "only a copy was tried";
        }
    }
}

// The chart dialog driven as a teacher drives it: the title, the rows (added or removed with
// "+" and "-", typed in), then a kind button. Rows beyond what is typed keep their texts.
struct ChartRows {
    QString title;
    std::vector<std::pair<QString, QString>> rows; // caption, value text
    int kind;
};
// Drives the chart dialog to the wanted contents and returns its result. If shown is given, it
// receives the rows as they stood before any change.
int FillChartDialog(QDialog& d, const ChartRows& wanted, QStringList* shown = nullptr)
{
    auto& chart = static_cast<CChartSettingDlg&>(d);
    if (shown)
        for (int i = 0; i < chart.RowCount(); ++i)
            *shown << chart.CaptionEdit(i)->text() + u' ' + chart.ValueEdit(i)->text();
    chart.TitleEdit()->setText(wanted.title);
    // Both loops end only when the row count matches, so the wanted number of rows has to be one
    // the dialog can reach. Which row RemoveRow drops does not matter, as the remaining ones are
    // all overwritten: going from three rows to two removes one and retypes two.
    while (chart.RowCount() < int(wanted.rows.size()))
        chart.AddRow();
    while (chart.RowCount() > int(wanted.rows.size()))
        chart.RemoveRow();
    for (size_t i = 0; i < wanted.rows.size(); ++i) {
        chart.CaptionEdit(int(i))->setText(wanted.rows[i].first);
        chart.ValueEdit(int(i))->setText(wanted.rows[i].second);
    }
    // The kind button also closes the dialog with its result, so no OnOK follows. It has to come
    // last, after the title and rows are filled in.
    chart.OnKind(wanted.kind);
    return d.result();
}

QStringList ItemTexts(const ChartData& data)
{
    QStringList texts;
    for (const DataItem& item : data.Items())
        texts << item.caption + u' ' + FormatFloat(item.value);
    return texts;
}

TEST_F(BoardDialogsTest, TheChartDialogInsertsAChartAndItsRowsEditTheSelectedOne)
{
    // Undo positions are compared relative to this one, so the test does not depend on how many
    // steps the fixture has already made.
    const int64_t stepsAtStart = board->GetUndoRing().GetPos();
    board->drive = [](QDialog& d) {
        return FillChartDialog(d, {QStringLiteral("Votes"), {{"Red", "2"}, {"Green", "4"}, {"Blue", "6"}}, ChartData::kHistogram2D});
    };
    board->OnToolbarCommand(69);
    EXPECT_EQ(board->dialogs, QStringList({"CChartSettingDlg"}));
    ASSERT_EQ(Page().GetObjectCount(), 1) << "nothing selected: a new chart";
    const PenNode& inserted = *Page().GetObject(0);
    EXPECT_EQ(inserted.GetType(), kTypeDataGraph);
    EXPECT_EQ(inserted.GetState(), kStateSelected);
    EXPECT_EQ(board->GetTool(), kToolSelect);
    int32_t w = 0, h = 0;
    board->GetPageSize(w, h);
    // The width is the difference of two rounded edges, not w / 2: for w = 1023 it is 767 - 255 =
    // 512, while w / 2 would be 511. The height is worked out the same way.
    EXPECT_EQ(inserted.GetBounds(), QRect(w / 4, h / 3, 3 * w / 4 - w / 4, 3 * h / 4 - h / 3));
    const ChartData* data = board->KindEditors().GetSelectedChart();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetTitle(), QStringLiteral("Votes"));
    EXPECT_EQ(data->GetKind(), ChartData::kHistogram2D);
    EXPECT_EQ(ItemTexts(*data), QStringList({"Red 2", "Green 4", "Blue 6"}));
    EXPECT_EQ(board->GetUndoRing().GetPos(), stepsAtStart + 1) << "the insertion is one undo step";

    // The object menu's chart item opens the dialog on the chart's own rows; a changed value,
    // a row fewer and another kind go into the same chart, as one more step.
    QStringList shown;
    board->drive = [&](QDialog& d) {
        return FillChartDialog(d, {QStringLiteral("Votes"), {{"Red", "2"}, {"Green", "5.5"}}, ChartData::kPieChart}, &shown);
    };
    board->OnMenuItem(CVantoraDlg::kObjectMenu, 31);
    EXPECT_EQ(shown, QStringList({"Red 2", "Green 4", "Blue 6"}));
    ASSERT_EQ(Page().GetObjectCount(), 1) << "the selected chart took the data";
    // Asked for again after the edit, so the checks do not rely on the pointer obtained before it.
    data = board->KindEditors().GetSelectedChart();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetKind(), ChartData::kPieChart);
    EXPECT_EQ(ItemTexts(*data), QStringList({"Red 2", "Green 5.5"}));
    EXPECT_EQ(board->GetUndoRing().GetPos(), stepsAtStart + 2);

    // Values alone changed: the data compare equal, yet the edit is a step of its own.
    board->drive = [&](QDialog& d) {
        return FillChartDialog(d, {QStringLiteral("Votes"), {{"Red", "3"}, {"Green", "1"}}, ChartData::kPieChart});
    };
    board->OnMenuItem(CVantoraDlg::kObjectMenu, 31);
    EXPECT_EQ(board->GetUndoRing().GetPos(), stepsAtStart + 3);
    board->Undo();
    // Looks the chart up by its place on the page, so the check does not depend on what is
    // selected after the undo.
    const auto* chart = dynamic_cast<const IChartObject*>(Page().GetObject(0));
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->GetChartData(), nullptr);
    EXPECT_EQ(ItemTexts(*chart->GetChartData()), QStringList({"Red 2", "Green 5.5"})) << "undo gives the values back";
}

TEST_F(BoardDialogsTest, ChartDataGoesToTheFirstSelectedChart)
{
    Place<FakeChart>(kTypeDataGraph, [](FakeChart& c) { c.data.SetTitle(QStringLiteral("Fruit")); });
    ASSERT_NE(board->KindEditors().GetSelectedChart(), nullptr);
    QString title;
    board->drive = [&](QDialog& d) {
        title = static_cast<CChartSettingDlg&>(d).TitleEdit()->text();
        return FillChartDialog(d, {QStringLiteral("Votes"), {{"Item 1", ""}}, ChartData::kPieChart});
    };
    board->OnMenuItem(CVantoraDlg::kObjectMenu, 31);
    EXPECT_EQ(title, QStringLiteral("Fruit")) << "the dialog starts from the selected chart's data";
    // A single entry shows that the existing chart received the data, in one call; the object
    // count below rules out an inserted second chart.
    EXPECT_EQ(log, QStringList({"chart Votes"}));
    EXPECT_EQ(Page().GetObjectCount(), 1);
    EXPECT_EQ(board->KindEditors().GetSelectedChart()->GetKind(), ChartData::kPieChart);
}

} // namespace

TEST_F(BoardDialogsTest, TheStrokeOrderDialogGivesTheCharacterItsNewDataAsOneUndoStep)
{
    auto character = std::make_unique<PenNode_Stroke>();
    character->SetRect(100, 100, 300, 300);
    character->SetState(kStateSelected);
    board->AddObject(std::move(character), 0);
    // Records the page with the untouched character, which is the state the Undo further down has
    // to return to.
    board->SaveUndo();
    board->drive = [](QDialog& d) {
        // A reference cast throws std::bad_cast if another kind of dialog was opened, so the test
        // fails here instead of working on the wrong type.
        auto& dialog = dynamic_cast<CStrokeSettingDlg&>(d);
        dialog.CharacterEdit()->setText(QStringLiteral("人"));
        dialog.OnPreview(); // an unnumbered character previews, and is kept, in its natural order
        dialog.OnOK();
        return QDialog::Accepted;
    };
    board->OnMenuItem(100, 26); // "Set Strokes"
    EXPECT_EQ(board->dialogs, QStringList({"CStrokeSettingDlg"}));
    const auto* edited = dynamic_cast<const PenNode_Stroke*>(Page().GetObject(0));
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->Data().GetCharacter(), QStringLiteral("人"));
    // Compares the length of the order with the stroke count of the data itself, so the check
    // holds without fixing a number for this character.
    EXPECT_EQ(int(edited->Data().GetOrder().size()), edited->Data().CountStrokes());

    board->Undo();
    const auto* undone = dynamic_cast<const PenNode_Stroke*>(Page().GetObject(0));
    ASSERT_NE(undone, nullptr);
    // The character that a newly made PenNode_Stroke starts with, as the test never sets it.
    EXPECT_EQ(undone->Data().GetCharacter(), QStringLiteral("我"));
}
