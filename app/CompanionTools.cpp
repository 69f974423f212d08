// The companion tools beside the board: starting them or bringing them to the front, the
// help file, and the messages the drawing tools send back (lines, arcs, circles, formulas).
#include "app/CVantoraDlg.h"

#include "board/CompanionCommand.h"
#include "board/DataStream.h"
#include "platform/CompanionChannel.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "platform/Utilities.h"
#include "platform/X11Desktop.h"
#include "subjects/FormulaTree.h"
#include "subjects/PenNode_Formula.h"
#include "ui/LanguageText.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <map>

namespace {

// The settings of the companion tools, in one place: each toolbar button's program in the
// program folder. A tool's window carries the program's name as its title.
struct CompanionToolRow {
    int32_t button;
    const char* program;
};
constexpr CompanionToolRow kCompanionTools[] = {
    {81, "VantoraSpotlight"}, {82, "VantoraCurtain"},    {83, "VantoraMagnifier"}, {85, "VantoraRuler"},
    {86, "VantoraProtractor"}, {87, "VantoraCompasses"}, {88, "VantoraSetSquares"}, {90, "VantoraCameraViewer"},
    {92, "VantoraDice"},       {93, "VantoraMathsPlatform"},
};
// Every companion tool is started with this one word, so it knows the board started it.
constexpr char kLaunchWord[] = "boardcompany";
constexpr char kRecorderFolder[] = "ToolBox/Recorder";
constexpr char kRecorderProgram[] = "VantoraRecorder";
constexpr char kRecorderTitle[] = "Plumix Recorder";
constexpr char kCalibrationFolder[] = "Calibrate";
constexpr char kCalibrationProgram[] = "VantoraCalibrate";
constexpr int kStartWaitMs = 1000;

const CompanionToolRow* FindCompanionTool(int32_t button)
{
    for (const CompanionToolRow& row : kCompanionTools)
        if (row.button == button)
            return &row;
    return nullptr;
}

// A window's title is its program's name; a name with a Windows extension drops it.
QString CompanionTitle(const QString& program)
{
    return program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? program.chopped(4) : program;
}

} // namespace

QString CVantoraDlg::CompanionLaunchWord()
{
    return QString::fromLatin1(kLaunchWord);
}

void CVantoraDlg::StartCompanionServer()
{
    if (companionServer)
        return;
    companionServer = std::make_unique<CompanionServer>(
        [this](int32_t kind, const QByteArray& payload) { return OnCopyData(kind, payload); });
    // Without a private folder, or with another board answering there, tools cannot reach
    // this board: it works on without them.
    if (!companionServer->Listen())
        companionServer.reset();
}

QString CVantoraDlg::CompanionSocket() const
{
    return companionServer ? companionServer->GetPath() : QString();
}

int32_t CVantoraDlg::OnCopyData(int32_t kind, const QByteArray& payload)
{
    if (!isVisible())
        return 0;
    if (kind == kCompanionDrawing) {
        DataStream stream(payload.constData(), uint32_t(payload.size()));
        const std::optional<DrawingCommand> command = ReadDrawingCommand(stream);
        if (!command)
            return 0;
        DrawCompanionCommand(*command);
        RefreshToolbars();
        return 1;
    }
    if (kind == kCompanionFormula) {
        if (payload.isEmpty())
            return 0;
        DataStream stream(payload.constData(), uint32_t(payload.size()));
        return InsertFormulaFrom(stream) ? 1 : 0;
    }
    return 1;
}

bool CVantoraDlg::InsertFormulaFrom(DataStream& stream)
{
    // Read whole within the formula limits, or nothing is placed.
    FormulaTree formula;
    if (!formula.Load(stream))
        return false;
    InsertPlaced(PlaceFormula(formula, GetPenColor()), CRect(), true, false);
    SaveUndo();
    return true;
}

bool CVantoraDlg::StartCompanionProcess(const QString& program, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    process->setWorkingDirectory(QFileInfo(program).absolutePath());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted(kStartWaitMs))
        return false;
    AdoptCompanionTool(std::move(process));
    return true;
}

void CVantoraDlg::LaunchCompanionTool(int buttonId)
{
    const CompanionToolRow* row = FindCompanionTool(buttonId);
    if (!row)
        return;
    const QString program = QString::fromLatin1(row->program);
    if (const unsigned long window = FindTopLevelWindow(CompanionTitle(program))) {
        BringWindowToFront(window);
        return;
    }
    // A tool this board started a moment ago may not show its window yet: once is enough.
    const QString path = JoinPath(GetProgramFolder(), program);
    for (const auto& process : companionTools)
        if (process->program() == path && process->state() != QProcess::NotRunning)
            return;
    StartCompanionProcess(path, {CompanionLaunchWord()});
}

void CVantoraDlg::LaunchRecorder()
{
    if (const unsigned long window = FindTopLevelWindow(QString::fromLatin1(kRecorderTitle))) {
        BringWindowToFront(window);
        return;
    }
    StartCompanionProcess(JoinPath(JoinPath(GetProgramFolder(), QString::fromLatin1(kRecorderFolder)),
                                   QString::fromLatin1(kRecorderProgram)),
                          {});
}

void CVantoraDlg::LaunchCalibration()
{
    // The calibration tool stands beside the program folder, not in it.
    const QString parent = QFileInfo(QDir::cleanPath(GetProgramFolder())).absolutePath();
    StartCompanionProcess(JoinPath(JoinPath(parent, QString::fromLatin1(kCalibrationFolder)),
                                   QString::fromLatin1(kCalibrationProgram)),
                          {});
}

void CVantoraDlg::ShowHelp()
{
    QStringList candidates;
    const QString language = GetLanguageFilePath();
    if (language.size() > 4) {
        const QString stem = language.chopped(4);
        candidates << stem + QStringLiteral(".chm") << stem + QStringLiteral(".pdf");
    }
    candidates << JoinPath(GetProgramFolder(), QStringLiteral("English.chm"))
               << JoinPath(GetProgramFolder(), QStringLiteral("Help.pdf"));
    for (const QString& path : candidates) {
        if (QFileInfo(path).isFile()) {
            OpenWithShell(path);
            return;
        }
    }
}
