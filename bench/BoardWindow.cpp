#include "bench/BoardWindow.h"

#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <random>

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

void AddHandwriting(FileNode& board, int strokes, int points)
{
    constexpr int kWidth = 1920, kHeight = 1080;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> start(0.0f, 1.0f), turn(-0.35f, 0.35f);
    for (int s = 0; s < strokes; ++s) {
        std::unique_ptr<PenNode> stroke = CreatePenNode(kTypeCurve);
        float x = 100 + start(random) * (kWidth - 200), y = 100 + start(random) * (kHeight - 200);
        float heading = start(random) * 6.283f;
        for (int i = 0; i < points; ++i) {
            heading += turn(random);
            x = std::clamp(x + 5.0f * std::cos(heading), 0.0f, float(kWidth - 1));
            y = std::clamp(y + 5.0f * std::sin(heading), 0.0f, float(kHeight - 1));
            stroke->PenNode::AddPoint(x, y, uint8_t(1), uint32_t(i * 16)); // as stored: no smoothing again
        }
        board.AddObject(std::move(stroke), 0);
    }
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
