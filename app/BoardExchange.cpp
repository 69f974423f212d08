// The main menu's IWB items: a package chosen in the board's file dialogs is written or read
// behind the board (exchange/IwbTransfer.h) while the teacher goes on writing, its progress
// drawn over the bottom of the board.
#include "app/CVantoraDlg.h"

#include "board/TextTable.h"
#include "exchange/IwbTransfer.h"
#include "platform/Gfx.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QString kIwbFilter = QStringLiteral("(CFF *.iwb)|*.iwb||");
const QString kIwbExtension = QStringLiteral("iwb");

constexpr int kProgressWidth = 440;
constexpr int kProgressHeight = 62;
constexpr int kProgressBottomGap = 80;
constexpr int kProgressInset = 14;
constexpr int kProgressBarHeight = 12;
constexpr QRgb kProgressBack = 0xE6303A48;
constexpr QRgb kProgressTrack = 0xFF5A6472;
constexpr QRgb kProgressFill = 0xFF4DA3FF;
constexpr QRgb kProgressText = 0xFFFFFFFF;

} // namespace

void CVantoraDlg::Import()
{
    if (IwbTransferBusy())
        return;
    const QStringList chosen = Host().ChooseFiles(kIwbFilter, QString(), false);
    if (!chosen.isEmpty())
        StartIwbImport(chosen.front());
}

void CVantoraDlg::ExportAll()
{
    if (GetPageCount() == 0 || IwbTransferBusy())
        return;
    const QString initial = JoinPath(GetDocumentsFolder(), GetTimeStampText());
    const QString chosen = Host().ChooseSaveFile(kIwbFilter, kIwbExtension, initial);
    if (!chosen.isEmpty())
        StartIwbExport(chosen);
}

bool CVantoraDlg::IwbTransferBusy()
{
    if (!iwbTransfer)
        iwbTransfer = std::make_unique<IwbTransfer>(*this, [this] {
            if (!windowDestroyed)
                RedrawRect(IwbProgressRect());
        });
    if (!iwbTransfer->IsRunning())
        return false;
    Ask(Host().GetLanguageText(kTextPackageBusy), kAskOk);
    return true;
}

bool CVantoraDlg::StartIwbImport(const QString& path)
{
    return !IwbTransferBusy() && iwbTransfer->StartImport(path);
}

bool CVantoraDlg::StartIwbExport(const QString& path)
{
    return !IwbTransferBusy() && iwbTransfer->StartExport(path);
}

QRect CVantoraDlg::IwbProgressRect() const
{
    const QSize board = size().isEmpty() ? QSize(GetScreenWidth(), GetScreenHeight()) : size();
    return QRect((board.width() - kProgressWidth) / 2, board.height() - kProgressBottomGap - kProgressHeight,
                 kProgressWidth, kProgressHeight);
}

void CVantoraDlg::DrawIwbProgress(QPainter& g)
{
    if (!iwbTransfer || !iwbTransfer->IsRunning())
        return;
    const QRect box = IwbProgressRect();
    const int percent = std::clamp(int(iwbTransfer->GetProgress() * 100.0), 0, 100);
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath back;
    back.addRoundedRect(QRectF(box), 10, 10);
    g.fillPath(back, QColor::fromRgba(kProgressBack));
    const QRect text(box.x() + kProgressInset, box.y() + 6, box.width() - 2 * kProgressInset,
                     box.height() - kProgressBarHeight - 18);
    g.setPen(QColor::fromRgba(kProgressText));
    g.setFont(PointFont(QStringLiteral("Tahoma"), 11));
    const int label = iwbTransfer->IsImporting() ? kTextPackageImporting : kTextPackageExporting;
    g.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, Host().GetLanguageText(label));
    g.drawText(text, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 %").arg(percent));
    const QRectF track(box.x() + kProgressInset, box.bottom() - kProgressInset - kProgressBarHeight + 1,
                       box.width() - 2 * kProgressInset, kProgressBarHeight);
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, kProgressBarHeight / 2.0, kProgressBarHeight / 2.0);
    g.fillPath(trackPath, QColor::fromRgba(kProgressTrack));
    if (percent > 0) {
        QPainterPath fill;
        fill.addRoundedRect(QRectF(track.x(), track.y(), track.width() * percent / 100.0, track.height()),
                            kProgressBarHeight / 2.0, kProgressBarHeight / 2.0);
        g.fillPath(fill, QColor::fromRgba(kProgressFill));
    }
    g.restore();
}
