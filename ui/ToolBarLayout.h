#pragma once
// The main toolbar and its groups as shipped: which buttons there are, where they sit, what
// they show and the files their pictures live in. tools/MakeToolBars writes
// "UI/MainToolBar.xml" and every skin and button picture from these tables, and the toolbars'
// hit tables and placement use the same numbers, so a picture and its table cannot drift apart.
// Positions are pixels in the bar's client area; colours ARGB.

#include "platform/CRect.h"

#include <QRgb>
#include <QString>
#include <array>
#include <span>

// ---- the main toolbar ----------------------------------------------------------------------
inline constexpr int kMainBarX = 325; // where the bar opens on the screen
inline constexpr int kMainBarY = 8;
inline constexpr int kMainButtonTop = 4;
inline constexpr int kMainButtonWidth = 34;
inline constexpr int kMainButtonHeight = 30;
inline constexpr int kMainBarHeight = 46;
inline constexpr int kMarkerY = 37; // the group marker sits under the group's button
inline constexpr int kMarkerWidth = kMainButtonWidth;
inline constexpr int kMarkerHeight = 5;

// Group buttons and their sub-toolbars. Marker index i (1-10) marks the group at kMarkerX[i - 1];
// a group's button stands at its marker's x, so the marker lies right under it, and its
// sub-toolbar opens centred on the bar's left + anchor offset.
inline constexpr int kMarkerCount = 10;
inline constexpr std::array<int, kMarkerCount> kMarkerX = {45, 81, 153, 117, 189, 228, 263, 300, 8, 596};
struct GroupRow {
    int buttonId;
    int markerIndex;
    int anchorOffset; // 0: this button opens no sub-toolbar and hides the one open
};
inline constexpr std::array<GroupRow, 10> kGroupRows = {{
    {10, 1, 62}, {20, 2, 98}, {30, 3, 169}, {70, 4, 135}, {60, 5, 207},
    {110, 6, 245}, {100, 7, 281}, {80, 8, 318}, {119, 9, 0}, {150, 10, 614},
}};
// The row of a button id; null for a button that is no group.
inline constexpr const GroupRow* FindGroupRow(int buttonId)
{
    for (const GroupRow& row : kGroupRows)
        if (row.buttonId == buttonId)
            return &row;
    return nullptr;
}

// ---- the sub-toolbar ---------------------------------------------------------------------
inline constexpr int kSubButtonSize = 29;
inline constexpr int kSubButtonPitch = 36;
inline constexpr int kSubFirstX = 9;
inline constexpr int kSubFirstY = 8;
inline constexpr int kSubSideWidth = 16;   // window width = buttons x pitch + this
inline constexpr int kSubSkinBorder = 15;  // the skin's left column kept as it is
inline constexpr int kSubMaxButtons = 20;  // the skin is wide enough for this many
inline constexpr int kSubSkinWidth = kSubMaxButtons * kSubButtonPitch + kSubSideWidth;
inline constexpr int kSubSkinHeight = kSubFirstY + kSubButtonSize + kSubFirstY;
inline constexpr int SubToolbarWidth(int buttons) { return buttons * kSubButtonPitch + kSubSideWidth; }

// ---- what the buttons show ----------------------------------------------------------------
enum class ButtonIcon {
    Select, Pages, Pens, Erasers, Figures, Insert, View, Recorder,
    Undo, Redo, PrevPage, NextPage, DeletePage, Desktop,
    WhitePage, BlackPage, GreenPage, TransparentPage, ScreenPage, PicturePages,
    Pen, Brush, Highlighter, Texture, WritingBrush, SmartPen, Stamp, Laser,
    LineWidth, LineStyle, Colour, Transparency,
    LassoEraser, SmallEraser, MiddleEraser, LargeEraser, CoverEraser,
    Line, Triangle, RightTriangle, Rectangle, Star, Pentagon, Ellipse, Circle, Arc, Angle,
    Picture, Video, Movie, FileObject, Table, Chart, Text,
    ZoomIn, ZoomOut, Hand, ResetPan,
    RecordStart, RecordPlay, RecordPause, RecordStop, SaveAs, Open, Menu,
    ClearPage, Fill, Red, Black, Yellow, Blue, Green, Purple,
    RoundedRectangle, Parallelogram, Rhombus, Hexagon, ArrowShape, DoubleArrow, Cube, Cone, Cylinder, Sector,
    CombineTable, Cover, ReadAloud, ResourceLibrary, SaveNotes,
    Tools, Ruler, Protractor, Compasses, SetSquares, MathsPlatform, Dice, Spotlight, Curtain, Veil,
    ToolMagnifier, Camera, Snapshot, ScreenRecorder, HandwritingPad,
    Axes, Axes3D, Wave, FunctionPlot,
    Subjects, Rheostat, Micrometer, VernierCaliper, SpringBalance, LightSource, LightRay, ConcaveLens, ConvexLens,
    MotionGame,
    ScreenCamera, CaptureArea, CaptureFullScreen, CaptureFreeForm, CaptureScreen, CapturePage,
};

struct ToolButtonRow {
    int id;          // the command the button gives
    const char* name; // its text and the default of its tooltip
    ButtonIcon icon;
    int x;           // main-toolbar buttons only; sub-toolbar buttons are laid out in a row
};

inline constexpr std::array<ToolButtonRow, 16> kMainButtons = {{
    {119, "Select", ButtonIcon::Select, 8},
    {10, "New page", ButtonIcon::Pages, 45},
    {20, "Pens", ButtonIcon::Pens, 81},
    {70, "Erasers", ButtonIcon::Erasers, 117},
    {30, "Lines and figures", ButtonIcon::Figures, 153},
    {60, "Insert", ButtonIcon::Insert, 189},
    {110, "Zoom and pan", ButtonIcon::View, 228},
    {100, "Lesson recorder", ButtonIcon::Recorder, 263},
    {80, "Teaching tools", ButtonIcon::Tools, 300},
    {115, "Undo", ButtonIcon::Undo, 348},
    {116, "Redo", ButtonIcon::Redo, 384},
    {117, "Previous page", ButtonIcon::PrevPage, 428},
    {118, "Next page", ButtonIcon::NextPage, 464},
    {122, "Desktop", ButtonIcon::Desktop, 508},
    {170, "Menu", ButtonIcon::Menu, 552},
    {150, "Subject tools", ButtonIcon::Subjects, 596},
}};
inline constexpr int kMainBarWidth = 596 + kMainButtonWidth + 10;

inline constexpr ToolButtonRow kPageButtons[] = {
    {11, "White page", ButtonIcon::WhitePage, 0},
    {12, "Black page", ButtonIcon::BlackPage, 0},
    {13, "Green page", ButtonIcon::GreenPage, 0},
    {14, "Transparent page", ButtonIcon::TransparentPage, 0},
    {15, "Screen page", ButtonIcon::ScreenPage, 0},
    {16, "Pages from pictures", ButtonIcon::PicturePages, 0},
    {121, "Delete page", ButtonIcon::DeletePage, 0},
    {120, "Clear page", ButtonIcon::ClearPage, 0},
};
inline constexpr ToolButtonRow kPenButtons[] = {
    {21, "Pen", ButtonIcon::Pen, 0},
    {22, "Brush", ButtonIcon::Brush, 0},
    {23, "Highlighter", ButtonIcon::Highlighter, 0},
    {25, "Writing brush", ButtonIcon::WritingBrush, 0},
    {26, "Smart pen", ButtonIcon::SmartPen, 0},
    {24, "Texture pen", ButtonIcon::Texture, 0},
    {27, "Stamp", ButtonIcon::Stamp, 0},
    {28, "Laser pointer", ButtonIcon::Laser, 0},
    {135, "Colour", ButtonIcon::Colour, 0},
    {132, "Line width", ButtonIcon::LineWidth, 0},
    {133, "Line style", ButtonIcon::LineStyle, 0},
    {136, "Transparency", ButtonIcon::Transparency, 0},
    {300, "Red", ButtonIcon::Red, 0},
    {301, "Black", ButtonIcon::Black, 0},
    {302, "Yellow", ButtonIcon::Yellow, 0},
    {303, "Blue", ButtonIcon::Blue, 0},
    {304, "Green", ButtonIcon::Green, 0},
    {305, "Purple", ButtonIcon::Purple, 0},
    {91, "Fill", ButtonIcon::Fill, 0},
};
inline constexpr ToolButtonRow kEraserButtons[] = {
    {71, "Lasso eraser", ButtonIcon::LassoEraser, 0},
    {72, "Small eraser", ButtonIcon::SmallEraser, 0},
    {73, "Eraser", ButtonIcon::MiddleEraser, 0},
    {74, "Large eraser", ButtonIcon::LargeEraser, 0},
    {75, "Cover eraser", ButtonIcon::CoverEraser, 0},
};
inline constexpr ToolButtonRow kFigureButtons[] = {
    {31, "Line", ButtonIcon::Line, 0},
    {32, "Triangle", ButtonIcon::Triangle, 0},
    {33, "Right triangle", ButtonIcon::RightTriangle, 0},
    {34, "Rectangle", ButtonIcon::Rectangle, 0},
    {47, "Rounded rectangle", ButtonIcon::RoundedRectangle, 0},
    {50, "Parallelogram", ButtonIcon::Parallelogram, 0},
    {40, "Rhombus", ButtonIcon::Rhombus, 0},
    {37, "Pentagon", ButtonIcon::Pentagon, 0},
    {39, "Hexagon", ButtonIcon::Hexagon, 0},
    {38, "Star", ButtonIcon::Star, 0},
    {41, "Arrow", ButtonIcon::ArrowShape, 0},
    {42, "Double arrow", ButtonIcon::DoubleArrow, 0},
    {35, "Ellipse", ButtonIcon::Ellipse, 0},
    {36, "Circle", ButtonIcon::Circle, 0},
    {44, "Cube", ButtonIcon::Cube, 0},
    {46, "Cone", ButtonIcon::Cone, 0},
    {45, "Cylinder", ButtonIcon::Cylinder, 0},
    {48, "Arc", ButtonIcon::Arc, 0},
    {49, "Sector", ButtonIcon::Sector, 0},
    {43, "Angle", ButtonIcon::Angle, 0},
};
inline constexpr ToolButtonRow kInsertButtons[] = {
    {131, "Resource library", ButtonIcon::ResourceLibrary, 0},
    {66, "Cover", ButtonIcon::Cover, 0},
    {61, "Picture", ButtonIcon::Picture, 0},
    {63, "Video", ButtonIcon::Video, 0},
    {64, "Flash movie", ButtonIcon::Movie, 0},
    {65, "File", ButtonIcon::FileObject, 0},
    {68, "Table", ButtonIcon::Table, 0},
    {69, "Chart", ButtonIcon::Chart, 0},
    {62, "Text", ButtonIcon::Text, 0},
    {137, "Read aloud", ButtonIcon::ReadAloud, 0},
    {321, "Combine into a table", ButtonIcon::CombineTable, 0},
};
inline constexpr ToolButtonRow kViewButtons[] = {
    {111, "Zoom in", ButtonIcon::ZoomIn, 0},
    {112, "Zoom out", ButtonIcon::ZoomOut, 0},
    {113, "Pan", ButtonIcon::Hand, 0},
    {114, "Undo pan", ButtonIcon::ResetPan, 0},
};
inline constexpr ToolButtonRow kRecorderButtons[] = {
    {101, "Record", ButtonIcon::RecordStart, 0},
    {102, "Play", ButtonIcon::RecordPlay, 0},
    {103, "Pause", ButtonIcon::RecordPause, 0},
    {104, "Stop", ButtonIcon::RecordStop, 0},
    {105, "Save as", ButtonIcon::SaveAs, 0},
    {106, "Open and play", ButtonIcon::Open, 0},
    {130, "Save notes to Office", ButtonIcon::SaveNotes, 0},
};
inline constexpr ToolButtonRow kTeachingToolButtons[] = {
    {85, "Ruler", ButtonIcon::Ruler, 0},
    {86, "Protractor", ButtonIcon::Protractor, 0},
    {87, "Compasses", ButtonIcon::Compasses, 0},
    {88, "Set squares", ButtonIcon::SetSquares, 0},
    {93, "Maths platform", ButtonIcon::MathsPlatform, 0},
    {51, "Axes", ButtonIcon::Axes, 0},
    {52, "3D axes", ButtonIcon::Axes3D, 0},
    {53, "Wave", ButtonIcon::Wave, 0},
    {54, "Function plot", ButtonIcon::FunctionPlot, 0},
    {92, "Dice", ButtonIcon::Dice, 0},
    {81, "Spotlight", ButtonIcon::Spotlight, 0},
    {82, "Curtain", ButtonIcon::Curtain, 0},
    {310, "Veil", ButtonIcon::Veil, 0},
    {83, "Magnifier", ButtonIcon::ToolMagnifier, 0},
    {90, "Camera", ButtonIcon::Camera, 0},
    {95, "Camera snapshot", ButtonIcon::Snapshot, 0},
    {84, "Screen Camera", ButtonIcon::ScreenCamera, 0},
    {89, "Screen recorder", ButtonIcon::ScreenRecorder, 0},
    {94, "Handwriting pad", ButtonIcon::HandwritingPad, 0},
};

// The subject tools: each button picks the tool that drags out its apparatus.
inline constexpr ToolButtonRow kSubjectButtons[] = {
    {151, "Slide rheostat", ButtonIcon::Rheostat, 0},
    {152, "Micrometer", ButtonIcon::Micrometer, 0},
    {153, "Vernier caliper", ButtonIcon::VernierCaliper, 0},
    {154, "Spring balance", ButtonIcon::SpringBalance, 0},
    {155, "Light source", ButtonIcon::LightSource, 0},
    {156, "Light ray", ButtonIcon::LightRay, 0},
    {157, "Concave lens", ButtonIcon::ConcaveLens, 0},
    {158, "Convex lens", ButtonIcon::ConvexLens, 0},
    {159, "Motion game", ButtonIcon::MotionGame, 0},
};

struct ToolGroup {
    int groupId;
    std::span<const ToolButtonRow> buttons;
};
inline constexpr ToolGroup kToolGroups[] = {
    {10, kPageButtons}, {20, kPenButtons}, {70, kEraserButtons}, {30, kFigureButtons},
    {60, kInsertButtons}, {110, kViewButtons}, {100, kRecorderButtons}, {80, kTeachingToolButtons},
    {150, kSubjectButtons},
};
constexpr bool GroupsFitTheSkin()
{
    for (const ToolGroup& group : kToolGroups)
        if (group.buttons.size() > size_t(kSubMaxButtons))
            return false;
    return true;
}
static_assert(GroupsFitTheSkin(), "a group's row is wider than the sub-toolbar's skin");

// ---- the screen-capture toolbar ------------------------------------------------------------
// A bar of its own under the screen-camera button: its title, a close mark at the top right and
// the capture buttons in a row, the source button's two faces in one place (one of them shown).
// Each button's text is the language text of its id.
inline constexpr int kCameraBarWidth = 166;
inline constexpr int kCameraBarHeight = 80;
inline constexpr CRect kCameraTitleRect(9, 9, 120, 27);
inline constexpr CRect kCameraCloseRect(127, 7, 157, 30);
struct CameraButtonRow {
    int id;
    CRect rect;       // in the bar's pixels
    const char* icon; // under "UI/Icon"
    ButtonIcon look;
};
inline constexpr CameraButtonRow kCameraButtons[] = {
    {160, {11, 36, 45, 70}, "Camera_Rect.png", ButtonIcon::CaptureArea},
    {161, {45, 36, 81, 70}, "Camera_AllScreen.png", ButtonIcon::CaptureFullScreen},
    {162, {81, 36, 117, 70}, "Camera_Custon.png", ButtonIcon::CaptureFreeForm},
    {163, {117, 36, 151, 70}, "Camera_Screen.png", ButtonIcon::CaptureScreen},
    {164, {117, 36, 151, 70}, "Camera_Page.png", ButtonIcon::CapturePage},
};
// Beneath a capture button's picture while it is selected, pressed or unavailable.
inline constexpr const char* kCameraUnderlays[] = {"SelectedBtBk.png", "DownBtBk.png", "DisableBtBk.png"};

// ---- files ---------------------------------------------------------------------------------
// Under the program folder.
inline const QString kMainToolBarFile = QStringLiteral("UI/MainToolBar.xml");
// Under "UI/Icon".
inline const QString kMainBarSkinFile = QStringLiteral("MainToolBar.png");
inline const QString kMarkerFile = QStringLiteral("BnTag.png");
inline const QString kSubToolbarSkinFile = QStringLiteral("SubToolbar.png");
inline const QString kCameraBarSkinFile = QStringLiteral("CameraToolbar.png");

// The four pictures of a button: normal, pressed, selected and the fourth (unavailable) look.
enum class ButtonLook { Normal, Pressed, Selected, Fourth };
inline QString ButtonImageFile(int id, ButtonLook look)
{
    static constexpr const char* kSuffix[] = {"", "Down", "On", "Off"};
    return QStringLiteral("Tool%1%2.png").arg(id).arg(QLatin1String(kSuffix[int(look)]));
}

// ---- the look --------------------------------------------------------------------------------
inline constexpr QRgb kBarFillTop = 0xF2F4F8FC;
inline constexpr QRgb kBarFillBottom = 0xF2D8E2EE;
inline constexpr QRgb kBarFrame = 0xFF4A6888;
inline constexpr int kBarCorner = 8;
inline constexpr QRgb kMarkerColor = 0xFFF08C1E;
inline constexpr QRgb kIconInk = 0xFF24384C;
inline constexpr QRgb kPressedFill = 0xFFA8BCD2;
inline constexpr QRgb kSelectedFill = 0xFFCFE3FA;
inline constexpr QRgb kSelectedFrame = 0xFF2F78C8;
