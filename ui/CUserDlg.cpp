#include "ui/CUserDlg.h"

#include "board/TextTable.h"
#include "platform/CXmlDocumentWrapper.h"
#include "platform/Paths.h"
#include "ui/CTipPopDlg.h"
#include "ui/CVirButton.h"
#include "ui/LanguageText.h"
#include "ui/ToolBarXml.h"
#include "ui/WindowUtilities.h"

#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 430;
constexpr QRgb kAreaFill = 0xFFF0F0F0;

template <typename T> T* Place(T* widget, int controlId, QRect rect)
{
    SetControlId(widget, controlId);
    widget->setGeometry(rect);
    return widget;
}

} // namespace

CUserDlg::CUserDlg(QWidget* board, std::function<void()> reload)
    : CLayeredWindow(board), reloadBar(std::move(reload))
{
    setWindowTitle(QStringLiteral("User"));
    SetControlId(this, 0);
    resize(kWidth, kHeight);
    windowRect = CRect(0, 0, kWidth, kHeight);
    config.Load();
    tell = [this](int textId) { AskWithTipBox(this, LoadLanguageText(textId), TipBoxOk); };
    askYesNo = [this](int textId) { return AskWithTipBox(this, LoadLanguageText(textId), TipBoxYesNo) == TipResultYes; };

    Place(new QLabel(QStringLiteral("UserName:"), this), 1052, QRect(16, 14, 140, 26));
    names = Place(new QComboBox(this), kNames, QRect(160, 14, 260, 26));
    names->setEditable(true); // a new user's name is typed here
    Place(new QLabel(QStringLiteral("Default File Path:"), this), 1054, QRect(16, 48, 140, 26));
    pathEdit = Place(new QLineEdit(this), kPath, QRect(160, 48, 470, 26));
    auto* browse = Place(new QPushButton(QStringLiteral("..."), this), kBrowse, QRect(636, 48, 36, 26));
    auto* add = Place(new QPushButton(QStringLiteral("Add"), this), kAdd, QRect(430, 14, 90, 26));
    auto* del = Place(new QPushButton(QStringLiteral("Del"), this), kDelete, QRect(526, 14, 90, 26));
    Place(new QLabel(QStringLiteral("Keys:"), this), kKeysBox, QRect(16, 84, 200, 20));
    keysArea = QRect(10, 104, kWidth - 20, 120);
    Place(new QLabel(QStringLiteral("CustomKeys:"), this), kCustomKeysBox, QRect(16, 232, 200, 20));
    customKeysArea = QRect(10, 252, kWidth - 20, 110);
    auto* cancel = Place(new QPushButton(QStringLiteral("Cancel"), this), kCancel, QRect(kWidth - 110, kHeight - 46, 96, 30));
    auto* ok = Place(new QPushButton(QStringLiteral("OK"), this), kOk, QRect(kWidth - 214, kHeight - 46, 96, 30));

    connect(names, &QComboBox::currentIndexChanged, this, &CUserDlg::OnSelectUser);
    connect(add, &QPushButton::clicked, this, &CUserDlg::OnAdd);
    connect(del, &QPushButton::clicked, this, &CUserDlg::OnDelete);
    connect(browse, &QPushButton::clicked, this, &CUserDlg::OnBrowse);
    connect(ok, &QPushButton::clicked, this, [this] { End(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { End(2); });
    setMouseTracking(true);
}

CUserDlg::~CUserDlg()
{
    if (loop)
        loop->quit();
}

bool CUserDlg::OnInitDialog()
{
    TranslateDialog(this, kDialogId);
    Attach(this, this);
    FillUsers();
    return true;
}

int CUserDlg::DoModal()
{
    OnInitDialog();
    QEventLoop modal;
    loop = &modal;
    result = 0;
    show();
    raise();
    activateWindow();
    modal.exec();
    loop = nullptr;
    return result;
}

void CUserDlg::End(int value)
{
    if (reloadBar)
        reloadBar();
    result = value;
    hide();
    if (loop)
        loop->quit();
}

void CUserDlg::FillUsers()
{
    filling = true;
    names->clear();
    names->addItems(config.GetUserNames());
    names->setCurrentIndex(config.GetCurrentUserIndex());
    filling = false;
    pathEdit->setText(config.GetDefaultPath());
    ReloadKeys();
}

void CUserDlg::ReloadKeys()
{
    RemoveAllButtons();
    RemoveAllButtonsB();
    LoadKeys(FindCustomToolBarFile());
    Redraw();
}

void CUserDlg::LoadKeys(const QString& path)
{
    CXmlDocumentWrapper file;
    if (!file.Load(path))
        return;
    const QString icons = IconFolderOf(path);
    for (const XmlNodePtr& key : ChildElements(ToolBarElement(file))) {
        if (int(key->Attributes().size()) < kButtonAttributeCount)
            continue;
        const int x = IntAttribute(key, 2), y = IntAttribute(key, 3);
        const CRect rect(x, y, x + IntAttribute(key, 4), y + IntAttribute(key, 5));
        const QString images[] = {icons + TextAttribute(key, 6), icons + TextAttribute(key, 7),
                                  icons + TextAttribute(key, 8), icons + TextAttribute(key, 9)};
        AddButton(this, TextAttribute(key, 0), IntAttribute(key, 1), rect, images[0], images[1], images[2], images[3]);
        if (int(key->Attributes().size()) > 10 && TextAttribute(key, 10) == u"1")
            AddButtonB(this, TextAttribute(key, 0), IntAttribute(key, 1), rect, images[0], images[1], images[2],
                       images[3]);
    }
    LayoutKeys();
}

void CUserDlg::LayoutKeys()
{
    if (buttonsA.empty())
        return;
    const CRect first = buttonsA.front()->GetRect();
    const int w = first.Width(), h = first.Height();
    auto place = [&](std::vector<std::unique_ptr<CVirButton>>& keys, QRect area, int top, int rowPitch) {
        for (size_t i = 0; i < keys.size(); ++i) {
            const int left = area.left() + 16 + int(i % kKeysPerRow) * (w + 5);
            const int y = area.top() + top + int(i / kKeysPerRow) * (h + rowPitch);
            keys[i]->SetRect(CRect(left, y, left + w, y + h));
        }
    };
    place(buttonsA, keysArea, 22, 10);
    place(buttonsB, customKeysArea, 16, 5);
}

void CUserDlg::OnSelectUser(int index)
{
    if (filling || index < 0)
        return;
    const QStringList all = config.GetUserNames();
    if (index >= all.size())
        return;
    config.SetCurrentUser(all[index]);
    config.ApplyKeys(all[index]);
    FillUsers();
}

void CUserDlg::OnAdd()
{
    const QString name = names->currentText();
    // A name that is empty or only blanks is no name either.
    if (name.trimmed().isEmpty() || config.IsUserName(name)) {
        tell(kTextInputUserName);
        return;
    }
    if (pathEdit->text().isEmpty()) {
        tell(kTextInputDefaultPath);
        return;
    }
    if (!config.AddUser(name, pathEdit->text()))
        return;
    filling = true;
    names->addItem(name);
    names->setCurrentIndex(names->count() - 1);
    filling = false;
}

void CUserDlg::OnDelete()
{
    if (!askYesNo(kTextDeleteCurrentUser))
        return;
    config.DeleteUser(names->currentText());
    FillUsers();
}

void CUserDlg::OnBrowse()
{
    QString folder;
    BrowseForFolder(this, folder);
    if (!folder.isEmpty())
        pathEdit->setText(folder);
}

void CUserDlg::DrawBackground(QPainter& g)
{
    g.fillRect(rect(), palette().window());
    g.fillRect(keysArea, QColor::fromRgba(kAreaFill));
    g.fillRect(customKeysArea, QColor::fromRgba(kAreaFill));
    DrawButtons(g);
}

void CUserDlg::OnButtonClicked(int buttonId)
{
    if (keysArea.contains(lastPress))
        config.ShowKey(buttonId);
    else if (customKeysArea.contains(lastPress))
        config.HideKey(buttonId);
    ReloadKeys();
}

void CUserDlg::ShowTip(int buttonId, const QString& text, QPoint centre, const CRect& rect)
{
    ShowButtonTip(buttonId, text, centre, rect);
}

void CUserDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    lastPress = event->position().toPoint();
    OnMouseDown(lastPress.x(), lastPress.y());
}

void CUserDlg::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    OnMouseMove(p.x(), p.y());
    TrackTip(event->globalPosition().toPoint());
}

void CUserDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    OnMouseUp(p.x(), p.y());
}

void CUserDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        End(2);
}
