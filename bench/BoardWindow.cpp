#include "bench/BoardWindow.h"

#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>

void FreshUser()
{
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    SetTempFolderForTests(home.path() + QStringLiteral("/tmp"));
    QDir().mkpath(home.path() + QStringLiteral("/tmp"));
}

void PaintNow()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::unique_ptr<MeasuredBoard> ShownBoard()
{
    FreshUser();
    auto board = std::make_unique<MeasuredBoard>();
    board->OnInitDialog();
    board->setGeometry(0, 0, 1920, 1080);
    board->show();
    return board;
}

void FillLargeDocument(FileNode& board)
{
    uint32_t tick = 123456789;
    for (int page = 0; page < kLargePages; ++page) {
        board.NewPage(0xFFFFFFFF);
        for (int s = 0; s < kLargeStrokesPerPage; ++s) {
            std::unique_ptr<PenNode> stroke = CreatePenNode(kTypeCurve);
            const float cx = 100.0f + float((s * 37) % 1700), cy = 80.0f + float((s * 53) % 900);
            for (int i = 0; i < kLargePointsPerStroke; ++i) {
                const float t = float(i) * 0.05f;
                stroke->PenNode::AddPoint(cx + 60.0f * std::cos(t) + 0.37f * float(i % 7),
                                          cy + 40.0f * std::sin(1.3f * t) + 0.21f * float(i % 5), uint8_t(1),
                                          tick);
                tick += 7;
            }
            board.AddObject(std::move(stroke), 0);
        }
    }
    board.SetCurrentPage(0);
}

bool WriteLargeDocument(const QString& path)
{
    FileNode board;
    FillLargeDocument(board);
    return board.SaveDocument(path);
}
