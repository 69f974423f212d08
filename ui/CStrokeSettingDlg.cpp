#include "ui/CStrokeSettingDlg.h"

#include "ui/LanguageText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimerEvent>

namespace {

constexpr QSize kPreviewSize(200, 220);

// The framed area the character is drawn in; presses go through to the dialog.
class StrokePreview : public QWidget {
public:
    StrokePreview(const QImage& shown, QWidget* parent) : QWidget(parent), shown(shown)
    {
        setFixedSize(kPreviewSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        SetControlId(this, kStrokePreviewId);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, shown);
        p.setPen(Qt::gray);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const QImage& shown;
};

QPushButton* Button(const QString& text, int id)
{
    auto* b = new QPushButton(text);
    SetControlId(b, id);
    return b;
}

} // namespace

CStrokeSettingDlg::CStrokeSettingDlg(const StrokeOrderData* given, ISubjectDialogOwner& o, QWidget* parent)
    : QDialog(parent), data(given ? given->Clone() : nullptr), owner(o), character(new QLineEdit),
      shown(kPreviewSize, QImage::Format_ARGB32_Premultiplied)
{
    setWindowTitle(QStringLiteral("笔画设置"));
    shown.fill(Qt::white);
    preview = new StrokePreview(shown, this);
    SetControlId(character, kStrokeCharacterId);
    if (data)
        character->setText(data->GetCharacter());
    // Connected after the first text: opening the dialog keeps the numbering it was given.
    connect(character, &QLineEdit::textChanged, this, [this](const QString& t) { OnCharacterChanged(t); });
    auto* reset = Button(QStringLiteral("重置"), kStrokeResetId);
    auto* play = Button(QStringLiteral("预览"), kStrokePreviewButtonId);
    auto* ok = Button(QStringLiteral("确定"), kStrokeOkId);
    auto* cancel = Button(QStringLiteral("取消"), kStrokeCancelId);
    connect(reset, &QPushButton::clicked, this, [this] { OnReset(); });
    connect(play, &QPushButton::clicked, this, [this] { OnPreview(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("请输入汉字：")));
    top->addWidget(character);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {reset, play, ok, cancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("请用鼠标点击依次笔画确定笔画顺序：")));
    layout->addWidget(preview, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    ShowStep(0);
}

CStrokeSettingDlg::~CStrokeSettingDlg() = default;

QRect CStrokeSettingDlg::PreviewRect() const
{
    return preview->geometry();
}

void CStrokeSettingDlg::ShowPicture(const QImage& picture, bool overWhite)
{
    if (picture.isNull())
        return;
    QPainter g(&shown);
    if (overWhite)
        g.fillRect(shown.rect(), Qt::white);
    g.drawImage(0, 0, picture);
    g.end();
    preview->update();
}

void CStrokeSettingDlg::ShowStep(int k)
{
    if (!data)
        return;
    if (k > 0)
        ShowPicture(data->RenderFirstStrokes(k - 1), false);
    else
        ShowPicture(data->RenderAll(), true);
}

void CStrokeSettingDlg::ClearPreview()
{
    shown.fill(Qt::white);
    preview->update();
}

void CStrokeSettingDlg::OnCharacterChanged(const QString& text)
{
    if (!data)
        return;
    data->Reset();
    data->SetCharacter(text);
    ShowStep(0);
}

void CStrokeSettingDlg::OnPress(QPoint inDialog)
{
    if (!data)
        return;
    const QPoint p = inDialog - PreviewRect().topLeft();
    ShowPicture(data->NumberStrokeAt(p.x(), p.y()), false);
}

void CStrokeSettingDlg::OnReset()
{
    if (!data)
        return;
    data->Reset();
    ShowStep(0);
}

void CStrokeSettingDlg::OnPreview()
{
    ShowStep(0);
    if (!data)
        return;
    ClearPreview();
    data->CheckOrder(); // an incomplete numbering plays in the natural order
    previewing = true;
    step = 1;
    timer.start(kStrokeTimerMs, this);
}

void CStrokeSettingDlg::OnTimer()
{
    if (previewing && data && data->CountStrokes() >= step) {
        ShowStep(step);
        ++step;
        return;
    }
    timer.stop();
    ShowStep(0);
    previewing = false;
}

void CStrokeSettingDlg::OnOK()
{
    if (data)
        owner.ApplyStrokeData(*data);
    accept();
}

void CStrokeSettingDlg::mousePressEvent(QMouseEvent* event)
{
    OnPress(event->position().toPoint());
    QDialog::mousePressEvent(event);
}

void CStrokeSettingDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer.timerId())
        OnTimer();
    else
        QDialog::timerEvent(event);
}

void CStrokeSettingDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ShowStep(0);
}
