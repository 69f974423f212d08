#pragma once
// A board document without a window whose questions the test answers, and the resource
// library's two folders (as shipped, and the user's) in a folder of the test's own.

#include "board/FileNode.h"
#include "exchange/CBaseRes.h"
#include "exchange/ResourceFolders.h"
#include "platform/ShellOpen.h"
#include "tests/TestSupport.h"
#include "tests/board/FakeBoardWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

// The document's questions answered from the queue, then `answer`; every question written down.
class AnsweringDocument : public FileNode {
public:
    AnsweringDocument()
    {
        Init(&window, this, this);
        SetHost(&host);
        NewPage(0xFFFFFFFF);
    }
    struct Host : IBoardHost {
        explicit Host(AnsweringDocument& document) : document(document) {}
        int32_t Ask(const QString& text, int32_t) override
        {
            document.asked << text;
            if (document.answers.empty())
                return document.answer;
            const int32_t a = document.answers.front();
            document.answers.pop_front();
            return a;
        }
        AnsweringDocument& document;
    } host{*this};
    FakeBoardWindow window{1280, 800};
    QStringList asked;
    std::deque<int32_t> answers;
    int32_t answer = kAnswerNo;
};

// What a list tells its panel, written down.
class RecordingSink : public IResIndexEvent {
public:
    void Redraw() override { ++redraws; }
    void StartDrag(int32_t kind, const QImage& image, const DragValue& value) override
    {
        drags.push_back({kind, image, value});
    }
    void ShowDragCursor() override { ++dragCursors; }
    bool Confirm(int32_t textId) override
    {
        questions.push_back(textId);
        return yes;
    }
    void TellDamaged(const QString& path) override { damaged << path; }
    void TellNotWritten(const QString& path) override { notWritten << path; }

    struct Drag {
        int32_t kind;
        QImage image;
        DragValue value;
    };
    int redraws = 0;
    int dragCursors = 0;
    std::vector<Drag> drags;
    std::vector<int32_t> questions;
    bool yes = true;
    QStringList damaged;
    QStringList notWritten;
};

class ResourceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        shipped = temp.filePath(QStringLiteral("shipped"));
        user = temp.filePath(QStringLiteral("user"));
        QDir().mkpath(shipped);
        QDir().mkpath(user);
        SetLibraryFoldersForTests(shipped, user);
    }
    void TearDown() override
    {
        SetDesktopLauncherForTests({});
        SetLibraryFoldersForTests(QString(), QString());
    }

    // From now on what the desktop is asked to open or start is written down in `launched`
    // ("<program> <arguments>"), not done.
    void RecordLaunches()
    {
        SetDesktopLauncherForTests([this](const QString& program, const QStringList& args) {
            launched << (QStringList{program} + args).join(u' ');
            return true;
        });
    }

    // A file of the shipped (or the user's) library, its folders made.
    QString Put(const QString& relative, const QByteArray& bytes, bool inUserFolder = false)
    {
        const QString path = QDir(inUserFolder ? user : shipped).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
    QString Shipped(const QString& relative) const { return QDir(shipped).filePath(relative); }
    QString User(const QString& relative) const { return QDir(user).filePath(relative); }

    QTemporaryDir temp;
    QString shipped, user;
    QStringList launched;
};
