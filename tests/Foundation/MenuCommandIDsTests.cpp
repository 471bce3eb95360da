// Tests of the command ids by name: each is the id of the command-table row of that name.
#include <gtest/gtest.h>

#include "QZ_MenuCommandIDs.h"
#include "QZ_MenuCommandTable.h"

TEST(MenuCommandIDs, EveryNameIsTheIdOfItsRowAndEveryRowIsNamed)
{
    int32_t named = 0;
#define QZ_CHECK_COMMAND_ID(name, id)                                                                           \
    {                                                                                                            \
        SCOPED_TRACE(#name);                                                                                     \
        const QZ_MenuCommandEntry* row = QZ_FindMenuCommandByName(L## #name);                                   \
        ASSERT_NE(nullptr, row);                                                                                 \
        EXPECT_EQ(row->mCommandID, name);                                                                        \
        ++named;                                                                                                 \
    }
    QZ_MENU_COMMAND_IDS(QZ_CHECK_COMMAND_ID)
#undef QZ_CHECK_COMMAND_ID
    // Every row but the six toolbar-only ones and the end row, counting a name that stands in two rows once.
    int32_t rows = 0;
    const QZ_MenuCommandEntry* table = QZ_GetMenuCommandTable(&rows);
    int32_t commands = 0;
    for (int32_t i = 0; i < rows; ++i)
        if (table[i].mCommandID > 0 && QZ_FindMenuCommandByName(table[i].mCommandName) == &table[i])
            ++commands;
    EXPECT_EQ(commands, named);
}
