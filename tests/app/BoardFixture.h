#pragma once
// A board of the given class started as the program starts it, with its settings and
// temporary files in a folder of the test's own (auto-save off).

#include "app/SettingData.h"
#include "platform/Paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

template <class Board>
class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        SetTempFolderForTests(temp.path());
        SettingData s;
        s.autoSaveTime = 0;
        Configure(s);
        ASSERT_TRUE(s.Save(GetSettingsPath()));
        board = std::make_unique<Board>();
        board->OnInitDialog();
    }
    void TearDown() override
    {
        board.reset();
        SetTempFolderForTests(QString());
        QFile::remove(GetSettingsPath());
    }

    // The settings the board starts with, changed by a test.
    virtual void Configure(SettingData& settings) {}

    QTemporaryDir temp;
    std::unique_ptr<Board> board;
};
