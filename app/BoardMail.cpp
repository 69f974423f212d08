// The main menu's "Send Email": the document saved as a copy in the documents folder and handed
// to the desktop's mail program as an attachment (platform/ShellOpen.h).
#include "app/CVantoraDlg.h"

#include "board/TextTable.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "platform/Utilities.h"

#include <QDir>
#include <QPointer>

namespace {

// The exit code of a mailer that cannot be started at all, as a shell tells it.
constexpr int kMailerMissing = 127;

} // namespace

void CVantoraDlg::MailDocument()
{
    // Two mailings in one second each keep their own copy: the first may still be on its way.
    const QString folder = GetDocumentsFolder();
    const QString path = JoinPath(folder, UnusedFileStem(folder, GetTimeStampText()) + QStringLiteral(".tavdoc"));
    if (!SaveDocument(path))
        return; // the save has said so; there is nothing to attach
    const QPointer<CVantoraDlg> board(this);
    const auto failed = [board, path](int code) {
        if (!board || board->windowDestroyed)
            return;
        const QString hex = QString::number(uint32_t(code), 16).rightJustified(8, u'0');
        board->Ask(board->Host().GetLanguageText(kTextMailFailed).arg(hex) + u'\n' + QDir::toNativeSeparators(path),
                   kAskOk);
    };
    if (!SendFileByMail(path, failed))
        failed(kMailerMissing);
}
