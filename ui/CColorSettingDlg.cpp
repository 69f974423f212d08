#include "ui/CColorSettingDlg.h"

#include "board/FileNode.h"
#include "platform/Paths.h"
#include "platform/SkinDraw.h"
#include "ui/LanguageText.h"
#include "ui/StylePopupLayout.h"
#include "ui/StylePopupSkins.h"

#include <QColorDialog>
#include <QPainter>

namespace {

const QString kTextureFilter = QStringLiteral(
    "(ImageFile)|*.bmp;*.jpg;*.jpeg;*.gif;*.tif;*.emf;*.png;*.wmf\t\t   |(*.bmp)|*.bmp|(*.jpg)|*.jpg|(*.gif)|*.gif|"
    "(*.tif)|*.tif|(*.emf)\t\t   |*.emf|(*.png)|*.png|(*.wmf)|*.wmf||");

} // namespace

CColorSettingDlg::CColorSettingDlg(FileNode& b, QWidget* parent)
    : CSkinPopup(b, parent, QSize(kColorPopupWidth, kColorPopupHeight)),
      skin(LoadSkin(kColorSkinFile))
{
    if (skin.isNull())
        skin = PaintColorSkin();
    setWindowTitle(QStringLiteral("Vantora colours"));
    resize(skin.size());
}

int CColorSettingDlg::HitTest(int x, int y)
{
    for (size_t i = 0; i < kColorItems.size(); ++i)
        if (kColorItems[i].PtInRect(x, y))
            return int(i) + 1;
    return 0;
}

void CColorSettingDlg::OnItem(int item)
{
    if (item >= 1 && item <= kColorSwatchCount) {
        SetObjectColor(kColorPresets[size_t(item - 1)]);
    } else if (item >= kColorRightFirst && item < kColorRightFirst + kColorSwatchCount) {
        SetFillColor(kColorPresets[size_t(item - kColorRightFirst)]);
    } else if (item == kColorMoreLeft || item == kColorMoreRight) {
        if (const auto chosen = RunColorDialog())
            item == kColorMoreLeft ? SetObjectColor(*chosen) : SetFillColor(*chosen);
    } else if (item == kColorTextureLeft) {
        ChooseObjectTexture();
    } else if (item == kColorTextureRight) {
        ChooseFillTexture();
    }
    // What the choice changed on the page is an undo step of its own.
    board.SaveUndo();
}

void CColorSettingDlg::SetObjectColor(QRgb argb)
{
    board.SetColor(argb | 0xFF000000u);
}

void CColorSettingDlg::SetFillColor(QRgb argb)
{
    board.SetFillColor(argb | 0xFF000000u);
}

void CColorSettingDlg::ChooseObjectTexture()
{
    const QImage picture = ChoosePicture();
    if (!picture.isNull())
        board.SetSelectedImage(picture);
}

void CColorSettingDlg::ChooseFillTexture()
{
    const QImage picture = ChoosePicture();
    if (!picture.isNull())
        board.SetFillImage(picture);
}

std::optional<QRgb> CColorSettingDlg::RunColorDialog()
{
    const QColor chosen = QColorDialog::getColor(Qt::black, nullptr);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.rgb();
}

QImage CColorSettingDlg::ChoosePicture()
{
    // One file: a texture is one picture, whatever else the dialog would let the user pick.
    const QStringList files =
        board.Host().ChooseFiles(kTextureFilter, JoinPath(GetProgramFolder(), QStringLiteral("pic/1")), false);
    if (files.isEmpty())
        return {};
    return board.LoadPicture(files.first());
}

void CColorSettingDlg::DrawOver(QPainter& g) const
{
    DrawTextInRectAtSize(g, 0xFF000000, LoadLanguageText(kTextForeColor), kColorTextSize, kColorForeHeading, false);
    DrawTextInRectAtSize(g, 0xFF000000, LoadLanguageText(kTextBackColor), kColorTextSize, kColorBackHeading, false);
    for (int item : {kColorMoreLeft, kColorMoreRight})
        DrawTextInRectAtSize(g, 0xFF000000, LoadLanguageText(kTextMoreColor), kColorTextSize, kColorItems[size_t(item - 1)], true);
    for (int item : {kColorTextureLeft, kColorTextureRight})
        DrawTextInRectAtSize(g, 0xFF000000, LoadLanguageText(kTextTextureImage), kColorTextSize, kColorItems[size_t(item - 1)], true);
}

void CColorSettingDlg::OnMouseUp(int x, int y)
{
    lastHit = HitTest(x, y);
    if (lastHit != 0)
        OnItem(lastHit);
    hide();
}
