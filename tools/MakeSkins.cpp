// Draws the skins of the question box and of the style popups from the measures their
// layouts use.
// Usage: MakeSkins <program folder>   (writes UI/Icon/TipDlg.png, TipButton.png and the popups'
// ColorDlg.png, LineWidthDlg.png, TransparenceDlg.png, Slider.png, LineStyleDlg.png, LineCapDlg.png)
#include "tools/GeneratorSupport.h"
#include "ui/StylePopupSkins.h"
#include "ui/TipPopLayout.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

namespace {

// A framed panel with a top-to-bottom gradient: stretching it sideways or down keeps its look,
// and its frame lies wholly inside the nine-slice borders.
QImage Panel(int width, int height, QRgb frame, QRgb top, QRgb bottom)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient fill(0, 0, 0, height);
    fill.setColorAt(0, QColor::fromRgba(top));
    fill.setColorAt(1, QColor::fromRgba(bottom));
    p.fillRect(image.rect(), fill);
    p.setPen(QPen(QColor::fromRgba(frame), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
    p.setPen(QPen(QColor::fromRgba(frame).lighter(160), 1));
    p.drawRect(QRectF(1.5, 1.5, width - 3, height - 3));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr char kTool[] = "MakeSkins";
    const QString root = ProgramFolderArgument(argc, argv, kTool);
    if (root.isEmpty())
        return 2;
    const QString icons = root + QStringLiteral("/UI/Icon");
    const QImage dialog = Panel(kTipSkinWidth, kTipSkinHeight, kTipFrameColor, kTipFillTop, kTipFillBottom);
    const QImage button =
        Panel(kTipButtonSkinWidth, kTipButtonSkinHeight, kTipButtonFrameColor, kTipButtonFillTop, kTipButtonFillBottom);
    const bool ok = SavePng(dialog, icons, QStringLiteral("TipDlg.png"), kTool)
                    && SavePng(button, icons, QStringLiteral("TipButton.png"), kTool)
                    && SavePng(PaintColorSkin(), icons, kColorSkinFile, kTool)
                    && SavePng(PaintValueSkin(kLineWidthKind), icons, QString::fromLatin1(kLineWidthKind.skinFile), kTool)
                    && SavePng(PaintValueSkin(kTransparencyKind), icons, QString::fromLatin1(kTransparencyKind.skinFile), kTool)
                    && SavePng(PaintSliderThumb(), icons, kSliderThumbFile, kTool)
                    && SavePng(PaintLineStyleSkin(0), icons, kLineStyleSkinFile, kTool)
                    && SavePng(PaintLineStyleSkin(1), icons, kLineCapSkinFile, kTool);
    return ok ? 0 : 1;
}
