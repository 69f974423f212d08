/*
 * Follows the settings between the fields of CSettingDlg and its controls. FieldsToControls fills
 * the controls, Save copies them back and ends DoModal with 1, and Cancel ends it with 0 and
 * leaves the fields alone. Controls are found by their numeric id, since the test has no other
 * handle on them.
 */
#include "ui/CSettingDlg.h"

#include "ui/LanguageText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

template <typename T> T* Control(CSettingDlg& dialog, int id)
{
    // findChildren searches nested widgets too, so a control inside a group is found as well.
    for (T* widget : dialog.findChildren<T*>()) {
        if (ControlId(widget) == id)
            return widget;
    }
    return nullptr;
}

} // namespace

TEST(CSettingDlg, SaveTakesTheControlsAndCancelLeavesTheFields)
{
    CSettingDlg dialog(nullptr);
    dialog.startupPage = 2;
    dialog.returnPage = 1;
    dialog.recordSound = 1;
    dialog.autoSaveMinutes = QStringLiteral("5");
    dialog.FieldsToControls();
    // Pages map to consecutive radio ids: startupPage 2 checks 1016, and checking 1017 below gives
    // 3.
    ASSERT_TRUE(Control<QRadioButton>(dialog, 1016)->isChecked());
    ASSERT_TRUE(Control<QRadioButton>(dialog, 1020)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(dialog, CSettingDlg::kRecordSound)->isChecked());

    QComboBox* minutes = Control<QComboBox>(dialog, CSettingDlg::kMinutes);
    ASSERT_NE(minutes, nullptr);
    QStringList items;
    for (int i = 0; i < minutes->count(); ++i)
        items << minutes->itemText(i);
    EXPECT_EQ(items, (QStringList{"3", "5", "10", "20", "30"}));

    // Edits, then Cancel: the fields stay as the board gave them, the result is 0.
    Control<QRadioButton>(dialog, 1017)->setChecked(true);
    minutes->setEditText(QStringLiteral("15"));
    // DoModal blocks, so the call is queued first and runs once the dialog's own event loop
    // starts.
    QTimer::singleShot(0, &dialog, &CSettingDlg::Cancel);
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_EQ(dialog.startupPage, 2);
    EXPECT_EQ(dialog.autoSaveMinutes, QStringLiteral("5"));

    // Save: a typed number not in the list comes back as typed.
    QTimer::singleShot(0, &dialog, [&] {
        Control<QRadioButton>(dialog, 1017)->setChecked(true);
        Control<QCheckBox>(dialog, CSettingDlg::kGesture)->setChecked(true);
        minutes->setEditText(QStringLiteral("15"));
        dialog.Save();
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.startupPage, 3);
    EXPECT_EQ(dialog.returnPage, 1);
    EXPECT_EQ(dialog.gesture, 1);
    EXPECT_EQ(dialog.autoSaveMinutes, QStringLiteral("15"));
}
