#include "board/CommandTable.h"

#include <gtest/gtest.h>

TEST(CommandTable, RunsEnabledRowsAndAnswersTheirStates)
{
    CommandTable table;
    int runs = 0;
    bool enabled = true, checked = false;
    ASSERT_TRUE(table.Add({ToolbarCommand(20), [&] { ++runs; }, [&] { return enabled; }, [&] { return checked; }}));
    // One id, one action: a second row for it and a row without an action are refused.
    EXPECT_FALSE(table.Add({ToolbarCommand(20), [&] { runs += 100; }}));
    EXPECT_FALSE(table.Add({ToolbarCommand(21), nullptr}));
    EXPECT_FALSE(table.Has(ToolbarCommand(21)));

    EXPECT_TRUE(table.Run(ToolbarCommand(20)));
    EXPECT_EQ(runs, 1);
    enabled = false;
    EXPECT_FALSE(table.Run(ToolbarCommand(20)));
    EXPECT_FALSE(table.IsEnabled(ToolbarCommand(20)));
    EXPECT_EQ(runs, 1);
    checked = true;
    EXPECT_TRUE(table.IsChecked(ToolbarCommand(20)));

    // The same number from another source, or in another menu, is another command.
    EXPECT_FALSE(table.Run(MenuCommand(0, 20)));
    EXPECT_FALSE(table.Run({CommandSource::PadKey, 0, 20}));
    ASSERT_TRUE(table.Add({MenuCommand(1001, 114), [&] { runs += 10; }}));
    EXPECT_FALSE(table.Run(MenuCommand(100, 114)));
    EXPECT_TRUE(table.Run(MenuCommand(1001, 114)));
    EXPECT_EQ(runs, 11);
    EXPECT_TRUE(table.IsEnabled(MenuCommand(1001, 114))); // no query: always enabled
    EXPECT_FALSE(table.IsChecked(MenuCommand(1001, 114)));
    EXPECT_FALSE(table.IsEnabled(ToolbarCommand(999)));
}

TEST(CommandTable, KeyChordsFallBackToTheirBareKey)
{
    CommandTable table;
    int escapes = 0, undos = 0, zs = 0;
    table.Add({KeyCommand(QKeyCombination(Qt::Key_Escape)), [&] { ++escapes; }});
    table.Add({KeyCommand(Qt::ControlModifier | Qt::Key_Z), [&] { ++undos; }});
    table.Add({KeyCommand(QKeyCombination(Qt::Key_Z)), [&] { ++zs; }});

    EXPECT_TRUE(table.RunKey(Qt::ShiftModifier | Qt::Key_Escape));
    EXPECT_TRUE(table.RunKey(Qt::ControlModifier | Qt::Key_Z));
    EXPECT_TRUE(table.RunKey(QKeyCombination(Qt::Key_Z)));
    EXPECT_FALSE(table.RunKey(QKeyCombination(Qt::Key_Q)));
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(zs, 1);
    // The keypad's Enter is the Enter key.
    EXPECT_EQ(KeyCommand(Qt::KeypadModifier | Qt::Key_Enter), KeyCommand(QKeyCombination(Qt::Key_Enter)));
}

TEST(CommandTable, AliasesRunTheirRowAndStayUnique)
{
    CommandTable table;
    int runs = 0;
    bool enabled = true;
    ASSERT_TRUE(table.Add({ToolbarCommand(118), [&] { ++runs; }, [&] { return enabled; }}));
    ASSERT_TRUE(table.Alias(ShortcutCommand(815), ToolbarCommand(118)));
    // An alias of an alias runs the same row.
    ASSERT_TRUE(table.Alias(ShortcutCommand(905), ShortcutCommand(815)));
    EXPECT_TRUE(table.Run(ShortcutCommand(905)));
    EXPECT_TRUE(table.Run(ShortcutCommand(815)));
    EXPECT_EQ(runs, 2);
    enabled = false; // the row's own state holds for every id of it
    EXPECT_FALSE(table.Run(ShortcutCommand(905)));
    EXPECT_FALSE(table.IsEnabled(ShortcutCommand(815)));

    // No alias to nothing, no second meaning for an id, no row over an alias.
    EXPECT_FALSE(table.Alias(ShortcutCommand(1), ToolbarCommand(999)));
    EXPECT_FALSE(table.Alias(ShortcutCommand(815), ToolbarCommand(118)));
    EXPECT_FALSE(table.Alias(ToolbarCommand(118), ShortcutCommand(815)));
    EXPECT_FALSE(table.Add({ShortcutCommand(815), [&] { runs += 100; }}));
    EXPECT_FALSE(table.Has(ShortcutCommand(1)));
    EXPECT_EQ(runs, 2);

    // The table lists every id it answers with the row it runs.
    using Entry = std::pair<CommandId, CommandId>;
    EXPECT_EQ(table.Entries(), (std::vector<Entry>{{ToolbarCommand(118), ToolbarCommand(118)},
                                                   {ShortcutCommand(815), ToolbarCommand(118)},
                                                   {ShortcutCommand(905), ToolbarCommand(118)}}));
}
