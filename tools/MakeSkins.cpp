// Draws the skins of the question box, of the style popups and of the menu windows from the
// measures their layouts use.
// Usage: MakeSkins <program folder>   (writes UI/Icon/TipDlg.png, TipButton.png, the popups'
// ColorDlg.png, LineWidthDlg.png, TransparenceDlg.png, Slider.png, LineStyleDlg.png, LineCapDlg.png,
// and the menus' MainMenuDlg.png and SubMenuDlg.png)
#include "tools/GeneratorSupport.h"
#include "ui/MenuSkins.h"
#include "ui/StylePopupSkins.h"
#include "ui/TipPopLayout.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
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

// A rounded, nearly white panel with a soft frame; the main menu's has a band in its top and
// bottom caps, which the window keeps unstretched.
QImage MenuSkin(int width, int height, bool bands)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF outline(0.5, 0.5, width - 1, height - 1);
    QPainterPath shape;
    shape.addRoundedRect(outline, kMenuSkinCorner, kMenuSkinCorner);
    p.fillPath(shape, QColor::fromRgba(kMenuSkinFill));
    if (bands) {
        p.save();
        p.setClipPath(shape);
        p.fillRect(QRectF(0, 0, width, 14), QColor::fromRgba(kMenuSkinBand));
        p.fillRect(QRectF(0, height - 14, width, 14), QColor::fromRgba(kMenuSkinBand));
        p.restore();
    }
    p.setPen(QPen(QColor::fromRgba(kMenuSkinFrame), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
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
                    && SavePng(PaintLineStyleSkin(1), icons, kLineCapSkinFile, kTool)
                    && SavePng(MenuSkin(kMainMenuSkinWidth, kMainMenuSkinHeight, true), icons, kMainMenuSkinFile, kTool)
                    && SavePng(MenuSkin(kSubMenuSkinWidth, kSubMenuSkinHeight, false), icons, kSubMenuSkinFile, kTool);
    return ok ? 0 : 1;
}
