#pragma once
// The board window's host with its questions and file dialogs answered by the test: the
// queued answers first, then `answer`; every question written down. The rest is the window's
// own work. Made as a member of the test's board, it stands in for the window's host while
// the board lives.

#include "app/CVantoraDlg.h"

#include <deque>

class AnsweringHost : public CVantoraDlg::BoardHost {
public:
    explicit AnsweringHost(CVantoraDlg& board, int32_t answer = kAnswerNo) : BoardHost(board), answer(answer)
    {
        board.SetHost(this);
    }
    ~AnsweringHost() override { board.SetHost(&board.OwnHost()); }

    int32_t Ask(const QString& text, int32_t) override
    {
        asked << text;
        if (answers.empty())
            return answer;
        const int32_t a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList ChooseFiles(const QString&, const QString&, bool) override { return chosen; }
    QString ChooseSaveFile(const QString&, const QString&, const QString&) override { return saveChoice; }
    QString ChooseSaveFileOfType(const QString& filter, const QString& initialName, int& chosenEntry) override
    {
        saveFilter = filter;
        saveInitialName = initialName;
        chosenEntry = saveChoice.isEmpty() ? -1 : saveEntry;
        return saveChoice;
    }

    int32_t answer;
    std::deque<int32_t> answers;
    QStringList asked;
    QStringList chosen;  // what the open dialog gives; empty: Cancel
    QString saveChoice;  // what the save dialog gives; empty: Cancel
    int saveEntry = -1;  // the file type chosen in a save dialog over types
    QString saveFilter, saveInitialName; // what the last such dialog was opened with
};
