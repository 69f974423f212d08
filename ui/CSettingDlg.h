#pragma once
// The settings dialog: start page, return page, gesture recognition, lesson sound and the
// auto-save interval. The board fills the fields, runs it and takes the fields back only when
// it ends with 1 ("Save"); "Cancel" ends with 0 and leaves the fields as they were.

#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;

class CSettingDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 139;
    enum Control {
        kStartupFirst = 1014, // 1014-1017
        kReturnFirst = 1019,  // 1019-1021
        kGesture = 1023,
        kRecordSound = 1025,
        kMinutes = 1028,
        kSave = 1029,
        kCancel = 1030,
    };

    explicit CSettingDlg(QWidget* parent);

    int startupPage = 0;
    int returnPage = 0;
    int gesture = 0;
    int recordSound = 0;
    QString autoSaveMinutes = QStringLiteral("5");

    // Shows the fields and runs the dialog: 1 after "Save" (the fields then hold the
    // controls' values), 0 after "Cancel" or closing it.
    int DoModal();

    // The fields into the controls, and back.
    void FieldsToControls();
    void ControlsToFields();
    // What "Save" and "Cancel" do, for the keyboard and for tests.
    void Save();
    void Cancel();

private:
    QButtonGroup* startup = nullptr;
    QButtonGroup* returnTo = nullptr;
    QCheckBox* gestureBox = nullptr;
    QCheckBox* recordBox = nullptr;
    QComboBox* minutes = nullptr;
};
