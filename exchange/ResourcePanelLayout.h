#pragma once
// The resource library panel's pictures as tools/MakeResourceLibrary draws them: the file
// names under "UI/Icon" of the program folder, their sizes and their look. The panel and its
// menus read the same names, so a picture and the code that places it cannot drift apart.

#include <QRgb>
#include <QString>

// The panel: a skin stretched across the bottom of the screen (100 px sides kept), as tall
// as the panel. Its strip starts 29 px down, its cells 5 px below that and 82 px tall; the
// paging buttons reach down to 124.
inline const QString kResPanelSkinFile = QStringLiteral("ResIndexDlg.png");
inline constexpr int kResPanelSkinWidth = 400;
inline constexpr int kResPanelSkinHeight = 130;
inline constexpr int kResPanelSkinSide = 100;
// The tabs' skins (5 px sides kept), 28 px tall.
inline const QString kResTabNormalFile = QStringLiteral("NormalResLabel.png");
inline const QString kResTabSelectedFile = QStringLiteral("SelectedResLabel.png");
inline constexpr int kResTabSkinWidth = 60;
inline constexpr int kResTabHeight = 28;
// The arrow that opens a category's menu, drawn 27 px square.
inline const QString kResArrowFile = QStringLiteral("ResClassify.png");
// The paging buttons as they look while pressed, 18 x 94.
inline const QString kResPrevPressedFile = QStringLiteral("ResLast.png");
inline const QString kResNextPressedFile = QStringLiteral("ResNext.png");
inline constexpr int kResPageButtonWidth = 18;
inline constexpr int kResPageButtonHeight = 94;
// The selected cell's delete icon, drawn 20 px square.
inline const QString kResDeleteFile = QStringLiteral("ResDel.png");
// The category menus' skins.
inline const QString kResClassifyMenuFile = QStringLiteral("ResClassifyDlg.png");
// The tabs' 16 px icons: page index, web links, pictures, texts, discipline collections,
// custom resources, tools.
inline const QString kResPageIconFile = QStringLiteral("ResPage.png");
inline const QString kResNetIconFile = QStringLiteral("ResNet.png");
inline const QString kResImageIconFile = QStringLiteral("ResImage.png");
inline const QString kResTextIconFile = QStringLiteral("ResText.png");
inline const QString kResVirClassIconFile = QStringLiteral("ResVirClass.png");
inline const QString kResCustomIconFile = QStringLiteral("ResCustom.png");
inline const QString kResToolsIconFile = QStringLiteral("ResTools.png");
inline constexpr int kResTabIconSize = 16;
// The icons a card shows for a file the desktop gives no icon for: a web link, a tool, any
// other file; 48 px.
inline const QString kResLinkIconFile = QStringLiteral("ResLinkFile.png");
inline const QString kResToolIconFile = QStringLiteral("ResToolFile.png");
inline const QString kResOtherIconFile = QStringLiteral("ResOtherFile.png");
inline constexpr int kResFileIconSize = 48;

inline constexpr QRgb kResPanelFillTop = 0xF0EEF3F8;
inline constexpr QRgb kResPanelFillBottom = 0xF0D6E0EC;
inline constexpr QRgb kResPanelFrame = 0xFF4A6888;
inline constexpr QRgb kResTabSelectedFill = 0xFFFFFFFF;
inline constexpr QRgb kResTabNormalFill = 0xFFD3DEEA;
inline constexpr QRgb kResIconInk = 0xFF24384C;
inline constexpr QRgb kResPressedFill = 0xFFA8BCD2;
// A cell whose picture is still being made.
inline constexpr QRgb kResPlaceholderFill = 0xFFEDEFF2;
inline constexpr QRgb kResPlaceholderInk = 0xFFB8C0CA;
