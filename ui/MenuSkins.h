#pragma once
// The skins of the menu windows as tools/MakeSkins draws them: file names under "UI/Icon",
// the size drawn and the look. The windows stretch them to their items with 15 px sides kept
// and 40 px (main menu) or 10 px (language menu) kept at the top and the bottom.

#include <QRgb>
#include <QString>

inline const QString kMainMenuSkinFile = QStringLiteral("MainMenuDlg.png");
inline const QString kSubMenuSkinFile = QStringLiteral("SubMenuDlg.png");
inline constexpr int kMainMenuSkinWidth = 160;
inline constexpr int kMainMenuSkinHeight = 120;
inline constexpr int kSubMenuSkinWidth = 120;
inline constexpr int kSubMenuSkinHeight = 60;
inline constexpr int kMenuSkinCorner = 6;
inline constexpr QRgb kMenuSkinFrame = 0xFF4A6888;
inline constexpr QRgb kMenuSkinFill = 0xF8FBFDFF;
inline constexpr QRgb kMenuSkinBand = 0xFFD8E2EE; // the top and bottom caps of the main menu
