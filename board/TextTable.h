/*
 * Holds the board's wording as constant tables and declares the lookup for the English column.
 * TextId gives names to numbers, the rows of kLanguageTexts tie those numbers to their wording,
 * and EnglishText goes from number to row, so a name is useful only while a row carries its value.
 * Dialog captions live in a table of their own with a two-part key, which EnglishText does not
 * search. kLanguageFiles describes the output files and picks a column for each. The tables are
 * constant, so a change of wording takes a rebuild.
 */
#pragma once
// Every text of the board by its text id: the English default that the program falls back on
// and the Simplified Chinese translation. tools/MakeLanguageFiles writes the shipped ".lng"
// files from these same rows, so the English file and the program's defaults cannot drift.
// Texts are UTF-8. The board's own code names the ids it asks for (TextId) and takes their
// English defaults from here (EnglishText), so no text is written twice.

#include <QString>

// Text ids the program asks for by name.
enum TextId : int {
    // Each name here has exactly one row in kLanguageTexts. A new name needs its row too, or
    // EnglishText returns an empty string for it and the user sees a blank text. The enum is
    // unscoped so that a name converts to int by itself, both in the rows and in calls to
    // EnglishText.
    kTextOk = 265,
    kTextYes = 266,
    kTextNo = 267,
    kTextCancel = 268,
    kTextSaveThisFile = 270,
    kTextExit = 273,
    kTextNotice = 276,
    kTextContinueLast = 279,
    // The row for this text spells out 281 instead of using the name, so the compiler does not tie
    // the two together. Renumbering means changing both places; otherwise the lookup by name finds
    // no row, or the row of another text.
    kTextSetEffectPath = 281,
    kTextInputUserName = 285,
    kTextInputDefaultPath = 286,
    kTextDeleteCurrentUser = 287,
    kTextSaveFailed = 290,
    kTextDocumentDamaged = 291,
    kTextNotAPicture = 296,
    kTextPictureTooLarge = 297,
    kTextNoMetafileConverter = 298,
    kTextMetafileNotConverted = 299,
    kTextNoOnScreenKeyboard = 294,
    // The names are grouped loosely and not in numeric order, so give each new one an explicit
    // value. Without one, a name added after this line would silently become 296, the number of
    // kTextNotAPicture, and the compiler accepts two names with one value.
    kTextNotOpened = 295,
    // A button's tooltip is the text of the button's id: texts of other meanings keep clear
    // of the ids of buttons (300-321 among them).
    kTextTableSize = 330,
    kTextPictureNotShown = 292,
    // Speaks of several pictures left out for lack of memory, while 292 speaks of one that could
    // not be shown. Both tell the user that the pictures are kept and saved unchanged, so they fit
    // only where saving really preserves the original data.
    kTextPicturesOverBudget = 293,
    kTextCurveStep = 331,
    // The wording asks for a strict order, so equal bounds are wrong as well: XMin 5 with XMax 5
    // breaks the stated rule.
    kTextCurveRange = 332,
    // This name and the next two, 217 and 284, also have rows that spell out the number. 216 and
    // 217 sit among the object menu's entries, so rewording them for one use changes the menu text
    // as well.
    kTextHyperlink = 216,
    kTextAnimation = 217,
    kTextNoCamera = 284,
    kTextDeleteResource = 147,
    kTextResourceDamaged = 148,
    kTextResourceNotSaved = 149,
    kTextFormulaNoResult = 350,
    // IWB packages
    kTextPackageNotAPackage = 360,
    // The texts for 361, 363, 364 and 365 state that nothing was imported. Show them only where
    // the import stopped before it added pages; a partial import needs different wording.
    kTextPackageDamaged = 361,
    kTextPackageEncrypted = 362,
    kTextPackageUnsafe = 363,
    kTextPackageTooLarge = 364,
    kTextPackageNotUnpacked = 365,
    kTextPackageNotWritten = 366,
    // This text and the next describe work in progress and have no full stop, unlike the messages
    // around them, which are whole sentences.
    kTextPackageExporting = 367,
    kTextPackageImporting = 368,
    kTextPackageBusy = 369,
    // Printing and mailing
    kTextPrintFailed = 390,
    // The text contains the placeholder %1 and must go through QString::arg before it is shown, or
    // the user reads the marker itself. With the digits 0000001A it reads "error 0x0000001A"; the
    // 0x is already in the text, so the argument must not bring its own.
    kTextMailFailed = 391,
    kTextPrinting = 392,
    // The media player and the document viewer
    kTextMediaNotPlayed = 376,
    kTextDocumentNotShown = 377,
    // Exports of pages
    kTextExporting = 370,
    // Promises that no file was left under the chosen name, so the export has to have removed or
    // never created its target by the time this is shown.
    kTextExportFailed = 371,
    // Offers the user a choice to cancel, which the busy texts 369 and 385 do not; keep that
    // difference when rewording them.
    kTextExportBusy = 372,
    kTextExportUnavailable = 373,
    // Office documents
    kTextNoOffice = 380,
    kTextDocumentNotImported = 381,
    kTextDocumentImporting = 382,
    kTextDocumentExporting = 383,
    kTextDocumentNotExported = 384,
    kTextDocumentBusy = 385,
};

// One text in both languages. The rows are filled by position, and the two text fields have the
// same type, so swapping the columns compiles without a warning and puts Chinese into the English
// defaults.
struct LanguageTextRow {
    int id;
    // Read with QString::fromUtf8, so the literals must reach the program as UTF-8: the source
    // file and the compiler's execution character set both have to be UTF-8. Otherwise characters
    // beyond ASCII, such as the ellipsis in "About…", come out garbled.
    const char* english;
    const char* chinese;
};

// Control captions of the dialogs that are translated by control id. Control 0 is the dialog
// window itself (its caption).
struct DialogTextRow {
    // Dialog numbers are separate from text ids and overlap them: 160 is the link dialog here but
    // "Area" in kLanguageTexts. Never look one up in the other table.
    int dialog;
    // Unique only within its dialog. Control 1010 is "KB" in dialog 138, "KeyBoard" in 160 and "2D
    // Histogram" in 187, so a search has to match both numbers.
    int control;
    const char* english;
    const char* chinese;
};

// One shipped language file: "<fileName>.lng" in the program folder.
struct LanguageFileRow {
    // The name without its extension. It may hold characters beyond ASCII, as the second row does,
    // so it has to be decoded from UTF-8 before a path is built from it.
    const char* fileName;
    int languageId; // the Windows language id the file provides
    const char* fontName;
    int fontSize;
    // A flag can tell only two columns apart. A third language would need another text field in
    // both row types and a different selector here, not just one more row in kLanguageFiles.
    bool chinese;   // which column of the tables it holds; written as UTF-16LE with BOM
};

// Being inline constexpr, this table and the two below are single objects shared by the source
// files that include the header, and they last as long as the program. Pointers to rows, like
// those EnglishText keeps, therefore stay valid.
inline constexpr LanguageFileRow kLanguageFiles[] = {
    {"English", 1033, "Tahoma", 9, false},
    {"简体中文", 2052, "WenQuanYi Micro Hei", 9, true},
};

// Ids must stay unique. EnglishText fills its hash with insert, where a later row replaces an
// earlier one with the same id, so a duplicate would hide a text without an error. The wording
// itself may repeat: "Move Up" is both 206, a layer command, and 236, a page transition, with
// different Chinese texts. Search by id, never by wording. Row order does not affect the lookup,
// and a placeholder such as %1 must appear in both columns.
inline constexpr LanguageTextRow kLanguageTexts[] = {
    // Screen-capture toolbar
    {84, "Screen Camera", "屏幕截图"},
    // Media viewer buttons
    {102, "Play", "播放"},
    {103, "Pause", "暂停"},
    {104, "Stop", "停止"},
    // Line and transparency popups
    {132, "Line Width", "线宽"},
    {133, "Line Style", "线型"},
    {134, "Line Cap", "线端样式"},
    {136, "Transparency", "透明度"},
    // Resource library categories
    {140, "Page Index", "页面索引"},
    {141, "Net Resource", "网络资源"},
    {142, "Image Resource", "图片资源"},
    {143, "Text Resource", "文本资源"},
    {144, "Discipline Resource", "学科资源"},
    {145, "Custom Resource", "自定义资源"},
    {146, "Custom Tools", "自定义工具"},
    {kTextDeleteResource, "Delete this resource?", "是否删除此资源？"},
    {kTextResourceDamaged, "This resource file is damaged; only what could be read is used.",
     "此资源文件已损坏，只能使用读出的部分。"},
    {kTextResourceNotSaved, "The resource could not be saved.", "无法保存此资源。"},
    // Screen-capture buttons
    {160, "Area", "区域"},
    {161, "Full Screen", "全屏"},
    {162, "User_define Area", "自定义区域"},
    {163, "Screen", "屏幕"},
    {164, "Page", "页面"},
    // Main menu
    {171, "New File", "新建文件"},
    {172, "Open File", "打开文件"},
    {173, "Import File", "导入文件"},
    {174, "Save Page", "保存页面"},
    {175, "Save File", "保存文件"},
    {176, "Save as", "另存为"},
    {177, "Print this Page", "打印本页"},
    {179, "Send Email", "发送邮件"},
    {180, "Language", "语言"},
    {181, "Setting", "设置"},
    {182, "Help", "帮助"},
    {183, "About…", "关于…"},
    {184, "Exit", "退出"},
    {185, "User", "用户"},
    // Object menu and its sub-menus
    {190, "Copy", "复制"},
    {191, "Cut", "剪切"},
    {192, "Paste", "粘贴"},
    {193, "Clone", "克隆"},
    {194, "Lock", "锁定"},
    {195, "Delete", "删除"},
    {196, "Rotate", "旋转"},
    {197, "Rotate45", "旋转45°"},
    {198, "Rotate90", "旋转90°"},
    {199, "Rotate180", "旋转180°"},
    {200, "Rotate270", "旋转270°"},
    {201, "Combine", "组合"},
    {202, "Cancel Combine", "取消组合"},
    {203, "Layer Sequence", "叠放次序"},
    {204, "On Top", "置于顶层"},
    {205, "On Bottom", "置于底层"},
    {206, "Move Up", "上移一层"},
    {207, "Move Down", "下移一层"},
    {209, "Mirror", "镜像"},
    {210, "MirrorHorizontal", "水平镜像"},
    {211, "MirrorVertical", "垂直镜像"},
    {212, "Flip", "翻转"},
    {213, "FlipHorizontal", "水平翻转"},
    {214, "FlipVertical", "垂直翻转"},
    {215, "Drag Copy", "拖动复制"},
    {216, "Hyperlink", "超链接"},
    {217, "Animation", "动画"},
    {218, "Calculate", "计算"},
    {219, "Set Strokes", "设置笔顺"},
    // Colour popup
    {220, "ForeColor", "前景色"},
    {221, "BackColor", "背景色"},
    {222, "MoreColor", "更多颜色"},
    {223, "TextureImage", "纹理图片"},
    // Object menu, conditional items
    {224, "Combine Table", "组合表格"},
    {225, "Phoneticize", "注音"},
    {226, "Set MathsCurve", "设置函数曲线"},
    {227, "Incircle", "内切圆"},
    {228, "Circumcircle", "外接圆"},
    {229, "Histogram", "统计图"},
    // Page transitions
    {230, "No Effect", "无效果"},
    {231, "HorizontalScan", "水平扫描"},
    {232, "VerticalScan", "垂直扫描"},
    {233, "Move Down", "向下移入"},
    {234, "Move Right", "向右移入"},
    {235, "Move Left", "向左移入"},
    {236, "Move Up", "向上移入"},
    {237, "Horizontal Window-blinds", "水平百叶窗"},
    {238, "Vertical Window-blinds", "垂直百叶窗"},
    {239, "Horizontal Grid", "水平棋盘格"},
    {240, "Vertical Grid", "垂直棋盘格"},
    {241, "Fade Effects", "淡入淡出"},
    {242, "Raindrops Effect", "雨滴效果"},
    {243, "Rect Spread Effect", "矩形扩展"},
    // Object animations
    {250, "No Animation", "无动画"},
    {251, "Enter Animation", "进入动画"},
    {252, "Scale Animation", "缩放动画"},
    {253, "Rotate Animation", "旋转动画"},
    {254, "Custom Move Animation", "自定义路径动画"},
    {255, "Show Animation", "显示动画"},
    {256, "Hide Animation", "隐藏动画"},
    // Message box buttons
    {kTextOk, "Ok", "确定"},
    {kTextYes, "Yes", "是"},
    {kTextNo, "No", "否"},
    {kTextCancel, "Cancel", "取消"},
    // Questions and notices
    {kTextSaveThisFile, "Save this file?", "是否保存此文件？"},
    {kTextExit, "Exit?", "是否退出？"},
    {kTextNotice, "Notice", "提示"},
    {278, "No being edited documents", "没有正在编辑的文档"},
    {kTextContinueLast, "Continue last operate?", "是否继续上次的操作？"},
    {281, "Please Set Effect Path", "请设置动画路径"},
    {283, "Save Notes?", "是否保存笔记？"},
    {284, "No Camera", "未找到摄像头"},
    {kTextInputUserName, "Please Input User Name", "请输入用户名"},
    {kTextInputDefaultPath, "Please Input Default File Path", "请输入默认文件路径"},
    {kTextDeleteCurrentUser, "Delete Current User?", "是否删除当前用户？"},
    {kTextSaveFailed, "The board document could not be saved.", "无法保存白板文档。"},
    {kTextDocumentDamaged, "This board document is damaged and cannot be opened.", "此白板文档已损坏，无法打开。"},
    {kTextNotAPicture, "This file is not a picture the board can open.", "此文件不是白板可以打开的图片。"},
    {kTextPictureTooLarge, "This picture is too large to open.", "此图片太大，无法打开。"},
    {kTextNoMetafileConverter, "EMF and WMF pictures can only be opened when LibreOffice is installed.", "只有安装了 LibreOffice 才能打开 EMF 和 WMF 图片。"},
    {kTextMetafileNotConverted, "This EMF or WMF picture could not be converted.", "无法转换此 EMF 或 WMF 图片。"},
    {kTextNoOnScreenKeyboard, "The on-screen keyboard \"onboard\" is not installed.", "未安装屏幕键盘 “onboard”。"},
    {kTextNotOpened, "This could not be opened:", "无法打开："},
    {kTextTableSize, "A table has 1 to 100 rows and 1 to 100 columns.", "表格的行数和列数须在 1 到 100 之间。"},
    {kTextPictureNotShown, "A picture in this board document could not be shown. It is kept and saved unchanged.",
     "此白板文档中的一张图片无法显示。图片已保留，保存时不作改动。"},
    {kTextCurveStep, "XStep and YStep must be greater than 0.", "XStep 和 YStep 必须大于 0。"},
    {kTextCurveRange, "XMin must be less than XMax, and YMin less than YMax.", "XMin 必须小于 XMax，YMin 必须小于 YMax。"},
    {kTextPackageNotAPackage, "This file is not an IWB package of board pages.", "此文件不是包含白板页面的 IWB 包。"},
    {kTextPackageDamaged, "This IWB package is damaged or incomplete. Nothing was imported.",
     "此 IWB 包已损坏或不完整，未导入任何内容。"},
    {kTextPackageEncrypted, "This IWB package is protected by a password and cannot be imported.",
     "此 IWB 包受密码保护，无法导入。"},
    {kTextPackageUnsafe, "This IWB package holds files that lead outside its folder. Nothing was imported.",
     "此 IWB 包含有指向其文件夹之外的文件，未导入任何内容。"},
    {kTextPackageTooLarge, "This IWB package is larger than the board allows. Nothing was imported.",
     "此 IWB 包超出白板允许的大小，未导入任何内容。"},
    {kTextPackageNotUnpacked, "The temporary folder cannot take this IWB package. Nothing was imported.",
     "临时文件夹无法容纳此 IWB 包，未导入任何内容。"},
    {kTextPackageNotWritten, "The IWB package could not be written.", "无法写入 IWB 包。"},
    {kTextPackageExporting, "Exporting the IWB package", "正在导出 IWB 包"},
    {kTextPackageImporting, "Importing the IWB package", "正在导入 IWB 包"},
    {kTextPackageBusy, "An IWB package is being exported or imported. Please wait until it is done.",
     "正在导出或导入 IWB 包，请等待完成。"},
    {kTextExporting, "Exporting the pages", "正在导出页面"},
    {kTextExportFailed, "The export could not be written. Nothing was saved under that name.",
     "无法写入导出文件，该文件名下没有保存任何内容。"},
    {kTextExportBusy, "Pages are being exported. Please wait until it is done, or cancel it.",
     "正在导出页面，请等待完成或取消。"},
    {kTextExportUnavailable, "Exporting to this type of file is not available.", "无法导出为此类型的文件。"},
    {kTextPicturesOverBudget,
     "The pictures of this board document need more memory than the board allows: some are not shown. They are kept and saved unchanged.",
     "此白板文档的图片所需内存超出白板允许的范围：部分图片未显示。图片已保留，保存时不作改动。"},
    {kTextFormulaNoResult, "This formula gives no result with these values.", "此公式在这些数值下没有结果。"},
    {kTextPrintFailed, "Print Faild", "打印失败"},
    {kTextPrinting, "Printing", "正在打印"},
    // %1: the mailer's exit code in eight hexadecimal digits; the saved copy's path follows.
    {kTextMailFailed, "No e-mail program could take the board document (error 0x%1). It is saved as:",
     "没有电子邮件程序能够接收此白板文档（错误 0x%1）。文档已保存为："},
    {kTextMediaNotPlayed, "This file cannot be played: the board has no decoder for it, or it is damaged.",
     "无法播放此文件：白板没有它的解码器，或文件已损坏。"},
    {kTextDocumentNotShown, "This document cannot be shown.", "无法显示此文档。"},
    {kTextNoOffice, "LibreOffice is not installed: Office documents cannot be imported or exported.",
     "未安装 LibreOffice：无法导入或导出 Office 文档。"},
    {kTextDocumentNotImported, "This document could not be turned into pages. Nothing was imported.",
     "无法将此文档转换为页面，未导入任何内容。"},
    {kTextDocumentImporting, "Importing the document", "正在导入文档"},
    {kTextDocumentExporting, "Exporting the document", "正在导出文档"},
    {kTextDocumentNotExported, "The document could not be written.", "无法写入文档。"},
    {kTextDocumentBusy, "A document is being imported or exported. Please wait until it is done.",
     "正在导入或导出文档，请等待完成。"},
};

// Rows are grouped by dialog, and a dialog need not have a row for control 0: 187 lists only its
// controls, so this table gives no caption for its window. Captions that read the same in both
// languages, such as "..." or "+", still have rows. The same word may be written differently
// between dialogs ("Ok" in 160, "OK" in 181), so each row is edited on its own.
inline constexpr DialogTextRow kDialogTexts[] = {
    // Text-tool bar
    {138, 0, "Font Setting", "字体设置"},
    {138, 1011, "B", "B"},
    {138, 1012, "I", "I"},
    {138, 1010, "KB", "键盘"},
    // Settings
    {139, 0, "Setting", "设置"},
    {139, 1014, "Startup on White Page", "启动时打开白板页"},
    {139, 1015, "Startup on Transparent Page", "启动时打开透明页"},
    {139, 1016, "Startup on Screen Page", "启动时打开屏幕页"},
    {139, 1017, "Startup on Logo Page", "启动时打开标志页"},
    {139, 1019, "Return to Current Page", "返回当前页"},
    {139, 1020, "Return to Transparent Page", "返回透明页"},
    {139, 1021, "Return to Screen Page", "返回屏幕页"},
    {139, 1023, "Support Gesture Recognition", "支持手势识别"},
    {139, 1025, "Record Sound", "录制声音"},
    {139, 1029, "Save", "保存"},
    {139, 1030, "Cancel", "取消"},
    // Links
    {160, 0, "Link Setting", "链接设置"},
    {160, 1039, "...", "..."},
    {160, 1038, "...", "..."},
    {160, 1010, "KeyBoard", "键盘"},
    {160, 1041, "Cancel", "取消"},
    {160, 1042, "Ok", "确定"},
    // Animation settings
    {161, 0, "Animation Setting", "动画设置"},
    {161, 1045, "Ok", "确定"},
    {161, 1046, "Cancel", "取消"},
    // User profiles
    {181, 0, "User", "用户"},
    {181, 1052, "UserName:", "用户名："},
    {181, 1054, "Default File Path:", "默认文件路径："},
    {181, 1056, "...", "..."},
    {181, 1058, "Keys:", "按键："},
    {181, 1059, "CustomKeys:", "自定义按键："},
    {181, 1060, "Cancel", "取消"},
    {181, 1061, "OK", "确定"},
    {181, 1062, "Add", "添加"},
    {181, 1063, "Del", "删除"},
    // New table
    {182, 0, "TableSetting", "表格设置"},
    {182, 1069, "Cancel", "取消"},
    {182, 1070, "OK", "确定"},
    // Formula values
    {183, 0, "Formula", "公式"},
    {183, 1074, "Calculate", "计算"},
    // Chart
    {187, 1093, "+", "+"},
    {187, 1094, "-", "-"},
    {187, 1010, "2D Histogram", "二维柱状图"},
    {187, 1095, "3D Histogram", "三维柱状图"},
    {187, 1096, "Pie Chart", "饼图"},
};

// The English default of the text table; empty for an unknown id.
QString EnglishText(int textId);
