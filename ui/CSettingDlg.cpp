#include "ui/CSettingDlg.h"

#include "ui/LanguageText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A group of radio buttons with ids first, first + 1, ... and the template's texts.
QGroupBox* RadioGroup(const QString& title, int first, std::initializer_list<const char*> texts,
                      QButtonGroup*& group, QWidget* owner)
{
    auto* box = new QGroupBox(title, owner);
    auto* column = new QVBoxLayout(box);
    group = new QButtonGroup(owner);
    int id = first;
    for (const char* text : texts) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), box);
        SetControlId(radio, id);
        group->addButton(radio, id - first);
        column->addWidget(radio);
        ++id;
    }
    return box;
}

QGroupBox* CheckGroup(const QString& title, int id, const char* text, QCheckBox*& check, QWidget* owner)
{
    auto* box = new QGroupBox(title, owner);
    auto* column = new QVBoxLayout(box);
    check = new QCheckBox(QString::fromUtf8(text), box);
    SetControlId(check, id);
    column->addWidget(check);
    return box;
}

} // namespace

CSettingDlg::CSettingDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Setting"));
    SetControlId(this, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup(QStringLiteral("StartupPage Setting"), kStartupFirst,
                                 {"Startup on White Page", "Startup on Transparent Page", "Startup on Screen Page",
                                  "Startup on Logo Page"},
                                 startup, this));
    layout->addWidget(RadioGroup(QStringLiteral("Page Return Setting"), kReturnFirst,
                                 {"Return to Current Page", "Return to Transparent Page", "Return to Screen Page"},
                                 returnTo, this));
    layout->addWidget(CheckGroup(QStringLiteral("Gesture Recognition Setting"), kGesture,
                                 "Support Gesture Recognition", gestureBox, this));
    layout->addWidget(CheckGroup(QStringLiteral("Record Setting"), kRecordSound, "Record Sound", recordBox, this));

    auto* autoSave = new QGroupBox(QStringLiteral("AutoSave Setting"), this);
    auto* row = new QHBoxLayout(autoSave);
    minutes = new QComboBox(autoSave);
    minutes->setEditable(true); // a number not in the list may be typed
    SetControlId(minutes, kMinutes);
    row->addWidget(minutes);
    row->addWidget(new QLabel(QStringLiteral("Minute"), autoSave));
    layout->addWidget(autoSave);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    SetControlId(save, kSave);
    SetControlId(cancel, kCancel);
    save->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &CSettingDlg::Save);
    connect(cancel, &QPushButton::clicked, this, &CSettingDlg::Cancel);

    TranslateDialog(this, kDialogId);
    minutes->addItems({QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20"),
                       QStringLiteral("30")});
}

void CSettingDlg::FieldsToControls()
{
    if (QAbstractButton* b = startup->button(startupPage))
        b->setChecked(true);
    if (QAbstractButton* b = returnTo->button(returnPage))
        b->setChecked(true);
    gestureBox->setChecked(gesture != 0);
    recordBox->setChecked(recordSound != 0);
    minutes->setEditText(autoSaveMinutes);
}

void CSettingDlg::ControlsToFields()
{
    // A group with nothing checked keeps its field (a value outside the group's range).
    if (startup->checkedId() >= 0)
        startupPage = startup->checkedId();
    if (returnTo->checkedId() >= 0)
        returnPage = returnTo->checkedId();
    gesture = gestureBox->isChecked() ? 1 : 0;
    recordSound = recordBox->isChecked() ? 1 : 0;
    autoSaveMinutes = minutes->currentText();
}

void CSettingDlg::Save()
{
    ControlsToFields();
    done(1);
}

void CSettingDlg::Cancel()
{
    done(0);
}

int CSettingDlg::DoModal()
{
    FieldsToControls();
    return exec() == 1 ? 1 : 0;
}
