#pragma once
// The new-table dialog: a caption and the numbers of rows and columns (editable lists of 1 to
// 15). OK inserts the table into the document itself. A typed count below 1 is refused with a
// message and the dialog stays open; one above what a table holds is taken as the largest.

#include <QDialog>

class FileNode;
class QComboBox;
class QLineEdit;

constexpr unsigned kTableDialogId = 182;
constexpr int kTableCaptionId = 1064;
constexpr int kTableRowsId = 1071;
constexpr int kTableColumnsId = 1072;
constexpr int kTableCancelId = 1069;
constexpr int kTableOkId = 1070;
// The most rows or columns a table is made with.
constexpr int kTableMaxCount = 100;

class CTableSettingDlg : public QDialog {
    Q_OBJECT
public:
    CTableSettingDlg(FileNode& board, QWidget* parent = nullptr);

    QLineEdit* Caption() const { return caption; }
    QComboBox* Rows() const { return rows; }
    QComboBox* Columns() const { return columns; }
    // OK: the table inserted and result 1, or (a count below 1) the user told and the dialog
    // kept open.
    void OnOK();

private:
    FileNode& board;
    QLineEdit* caption;
    QComboBox* rows;
    QComboBox* columns;
};

// The leading decimal digits of the text (after blanks and a sign) as a number; 0 for none.
int LeadingNumber(const QString& text);
