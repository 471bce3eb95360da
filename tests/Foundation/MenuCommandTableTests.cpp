// Tests of the menu-command table: its rows against fixtures of the commands, their toolbar controls and their quoted menu texts, and the lookups.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "QZ_MenuCommandTable.h"
#include "TestSupport.h"

namespace {

// Compares the built-in command table with text fixtures and checks the two lookups on it.
// ReadFixture turns a fixture into lines of trimmed fields, Unquoted brings quoted texts into the
// form the table holds, and Rows hands out the table with its row count. The tests rely on one
// layout: the pseudo-controls first, then the commands, then a single end row. Loops over the
// commands therefore start at kPseudoControls and stop before the last row, whose menu text is
// null.
constexpr int32_t kPseudoControls = 6;
// Counts rows, not ids: 466 different ids, three of which have a second row.
constexpr int32_t kCommandRows = 469;

// The fixture's lines split at the separator, blanks around each field trimmed; empty lines are skipped.
std::vector<std::vector<std::wstring>> ReadFixture(const wchar_t* name, wchar_t separator)
{
    const std::string bytes = QZ_ReadWholeFile(QZ_TestDataPath((std::wstring(L"MenuCommands\\") + name).c_str()));
    std::vector<std::vector<std::wstring>> lines;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        // A line that ended in a carriage return and a line feed still has the former here, and it
        // would stick to the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        // Starting with one empty field makes n separators give n + 1 fields, so an empty field
        // keeps its place and the later ones keep their index.
        std::vector<std::wstring> fields(1);
        for (char c : line) {
            if (static_cast<wchar_t>(c) == separator)
                fields.emplace_back();
            else
                fields.back() += static_cast<wchar_t>(static_cast<unsigned char>(c));
        }
        for (std::wstring& field : fields) {
            field.erase(0, field.find_first_not_of(L' '));
            // For a field of blanks only, the line before has erased everything; here npos + 1
            // wraps to 0 and the erase is harmless.
            field.erase(field.find_last_not_of(L' ') + 1);
        }
        lines.push_back(fields);
    }
    // A missing fixture must fail here, because a test that only loops over its lines would
    // otherwise pass without checking a row.
    EXPECT_FALSE(lines.empty()) << "the fixture " << QZ_TestNarrow(name) << " is missing or empty";
    return lines;
}

// A quoted fixture text without its quotes, "\t" standing for a tab.
std::wstring Unquoted(std::wstring text)
{
    // The length is tested so that a single quote character is not taken for both the opening and
    // the closing one.
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
        text = text.substr(1, text.size() - 2);
    // Each backslash and t, two characters, shrink to one tab, and the search goes on from the
    // same place.
    for (size_t at = text.find(L"\\t"); at != std::wstring::npos; at = text.find(L"\\t", at))
        text.replace(at, 2, L"\t");
    return text;
}

const QZ_MenuCommandEntry* Rows(int32_t* count)
{
    return QZ_GetMenuCommandTable(count);
}

} // namespace

TEST(MenuCommandTable, SixPseudoControlsOpenTheTableAndTheEndRowClosesIt)
{
    int32_t count = 0;
    const QZ_MenuCommandEntry* rows = Rows(&count);
    // 6 + 469 + 1 = 476 rows. This has to stop the test on failure, since the indexes below depend
    // on it.
    ASSERT_EQ(kPseudoControls + kCommandRows + 1, count) << "pseudo-controls, commands, the end row";
    struct Pseudo
    {
        int32_t id;
        const wchar_t* name;
        int32_t kind;
        int32_t bitmap;
    };
    const Pseudo pseudos[] = {
        {-2, L"separator", kQZ_ControlSeparator, -1}, {-3, L"label", kQZ_ControlLabel, -1},
        {-4, L"colorlabel", kQZ_ControlLabel, 1098},  {-5, L"highlightlabel", kQZ_ControlLabel, 1099},
        {-6, L"shadinglabel", kQZ_ControlLabel, 1090}, {-7, L"bordercolorlabel", kQZ_ControlLabel, 1091},
    };
    for (int32_t i = 0; i < kPseudoControls; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pseudos[i].id, rows[i].mCommandID);
        EXPECT_STREQ(pseudos[i].name, rows[i].mCommandName);
        EXPECT_EQ(pseudos[i].kind, rows[i].mControlKind);
        EXPECT_EQ(pseudos[i].bitmap, rows[i].mBitmap);
    }
    const QZ_MenuCommandEntry& end = rows[count - 1];
    EXPECT_EQ(-1, end.mCommandID);
    EXPECT_STREQ(L"EOL", end.mCommandName);
    EXPECT_EQ(kQZ_ControlEnd, end.mControlKind);
    EXPECT_EQ(nullptr, end.mMenuText);

    for (int32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(L"Edit", rows[i].mCategory);
        // Both sides are truth values, so this fails for a missing text in an ordinary row as well
        // as for a text in the end row.
        EXPECT_EQ(i == count - 1, rows[i].mMenuText == nullptr) << "only the end row lacks a menu text";
        EXPECT_EQ(0, rows[i].mExtra);
    }
}

// Three ids stand in two rows each; every other id and every name stands once.
TEST(MenuCommandTable, CommandsStandInTheirOrderWithOnlyTheThreeDoubledIdsTwice)
{
    int32_t count = 0;
    const QZ_MenuCommandEntry* rows = Rows(&count);
    ASSERT_EQ(kPseudoControls + kCommandRows + 1, count);
    const auto commands = ReadFixture(L"commands.txt", L' ');
    // Fixture lines and rows are paired by index, so a difference in number would read past the
    // shorter one.
    ASSERT_EQ(static_cast<size_t>(kCommandRows), commands.size());
    for (int32_t i = 0; i < kCommandRows; ++i) {
        const QZ_MenuCommandEntry& row = rows[kPseudoControls + i];
        SCOPED_TRACE(QZ_TestNarrow(commands[i][1].c_str()));
        EXPECT_EQ(std::stoi(commands[i][0]), row.mCommandID) << "row " << i;
        EXPECT_EQ(commands[i][1], row.mCommandName) << "row " << i;
    }

    std::map<int32_t, int32_t> rowsOfId;
    std::map<std::wstring, std::set<int32_t>> idsOfName;
    for (int32_t i = kPseudoControls; i < kPseudoControls + kCommandRows; ++i) {
        ++rowsOfId[rows[i].mCommandID];
        // A set, so a name standing in two rows with the same id still counts as one id.
        idsOfName[rows[i].mCommandName].insert(rows[i].mCommandID);
    }
    EXPECT_EQ(466u, rowsOfId.size());
    // 469 rows less the three repeats give 466. Equal totals, with one id for each name below,
    // mean that no id goes by two names.
    EXPECT_EQ(466u, idsOfName.size());
    for (const auto& [id, rowCount] : rowsOfId) {
        SCOPED_TRACE(id);
        EXPECT_EQ(id == 1830 || id == 10470 || id == 10570 ? 2 : 1, rowCount);
    }
    for (const auto& [name, ids] : idsOfName)
        EXPECT_EQ(1u, ids.size()) << QZ_TestNarrow(name.c_str()) << " names more than one id";
}

// Rows with a toolbar control, flags or a field label as the fixture gives them; every other command row is a
// plain button without bitmap, width or label, but for the first Close row's bitmap.
TEST(MenuCommandTable, ToolbarRowsMatchTheirFixtureAndEveryOtherCommandIsAPlainButton)
{
    std::map<int32_t, std::vector<std::wstring>> special;
    for (const auto& fields : ReadFixture(L"special-rows.txt", L'|')) {
        // Checked before the fields are used by index up to 7.
        ASSERT_EQ(8u, fields.size());
        special[std::stoi(fields[0])] = fields;
    }
    // The map is keyed by id, so a fixture line repeating an id would replace the earlier one and
    // lower this count.
    ASSERT_EQ(79u, special.size());
    int32_t count = 0;
    const QZ_MenuCommandEntry* rows = Rows(&count);
    std::set<int32_t> seen;
    for (int32_t i = kPseudoControls; i < count - 1; ++i) {
        const QZ_MenuCommandEntry& row = rows[i];
        SCOPED_TRACE(QZ_TestNarrow(row.mCommandName));
        // True at the first row of an id only; it tells the two rows of id 1830 apart.
        const bool first = seen.insert(row.mCommandID).second;
        const auto it = special.find(row.mCommandID);
        if (it == special.end()) {
            EXPECT_EQ(kQZ_ControlCommand, row.mControlKind);
            EXPECT_EQ(0, row.mFlags);
            // The first row of 1830 has bitmap 1064, while its second row and the other plain
            // commands have -1.
            EXPECT_EQ(row.mCommandID == 1830 && first ? 1064 : -1, row.mBitmap);
            EXPECT_EQ(-1, row.mWidth);
            EXPECT_EQ(nullptr, row.mFieldLabel);
            continue;
        }
        const std::vector<std::wstring>& fields = it->second;
        EXPECT_EQ(fields[1], row.mCommandName);
        EXPECT_EQ(std::stoi(fields[2]), row.mControlKind);
        EXPECT_EQ(std::stoi(fields[3]), row.mFlags);
        EXPECT_EQ(Unquoted(fields[4]), row.mMenuText);
        EXPECT_EQ(std::stoi(fields[5]), row.mBitmap);
        EXPECT_EQ(std::stoi(fields[6]), row.mWidth);
        // The words none and empty keep a null label apart from a label of no characters, which a
        // blank field could not do.
        if (fields[7] == L"none")
            EXPECT_EQ(nullptr, row.mFieldLabel);
        else
            EXPECT_STREQ(fields[7] == L"empty" ? L"" : Unquoted(fields[7]).c_str(), row.mFieldLabel);
    }
}

// Status texts are one short sentence without a full stop; the two the program's own texts give are kept.
TEST(MenuCommandTable, EveryCommandHasAMenuTextAndAStatusText)
{
    int32_t count = 0;
    const QZ_MenuCommandEntry* rows = Rows(&count);
    for (int32_t i = kPseudoControls; i < count - 1; ++i) {
        SCOPED_TRACE(QZ_TestNarrow(rows[i].mCommandName));
        // Both pointers are checked first because building a string from a null pointer is
        // undefined.
        ASSERT_NE(nullptr, rows[i].mMenuText);
        ASSERT_NE(nullptr, rows[i].mStatusText);
        const std::wstring status = rows[i].mStatusText;
        EXPECT_NE(L"", std::wstring(rows[i].mMenuText));
        // An empty text must end the test here, as back and front need at least one character.
        ASSERT_NE(L"", status);
        EXPECT_NE(L'.', status.back());
        EXPECT_TRUE(iswupper(status.front()));
    }
    EXPECT_STREQ(L"Changes options", QZ_FindMenuCommandById(11330)->mStatusText);
    EXPECT_STREQ(L"Allows you to edit properties for the document", QZ_FindMenuCommandById(2070)->mStatusText);
}

// Where the program's own texts quote a command's menu text, a row of that id holds it.
TEST(MenuCommandTable, QuotedMenuTextsAgreeWithTheTable)
{
    int32_t count = 0;
    const QZ_MenuCommandEntry* rows = Rows(&count);
    // The tab separates the fields, so a tab inside a menu text is spelled as backslash and t, and
    // Unquoted converts it only after the split.
    for (const auto& fields : ReadFixture(L"menu-texts.txt", L'\t')) {
        ASSERT_EQ(2u, fields.size());
        const int32_t id = std::stoi(fields[0]);
        const std::wstring text = Unquoted(fields[1]);
        SCOPED_TRACE(testing::Message() << id << " " << QZ_TestNarrow(text.c_str()));
        bool found = false;
        // Searching goes on past the first row of the id, as a doubled id may carry the wanted
        // text in its second row. The end row is left out because its null text cannot be compared
        // with a string.
        for (int32_t i = 0; i < count - 1 && !found; ++i)
            found = rows[i].mCommandID == id && text == rows[i].mMenuText;
        EXPECT_TRUE(found);
    }
}

TEST(MenuCommandTable, LookupsFindTheFirstMatchingRowAndNeverTheEndRow)
{
    struct Case
    {
        const char* name;
        const QZ_MenuCommandEntry* found;
        const wchar_t* commandName;
        const wchar_t* menuText;
    };
    // The lookups run while this array is filled. A null command name marks a case that must find
    // nothing, such as -1 and EOL, although the end row holds both.
    const Case cases[] = {
        {"id of the end row", QZ_FindMenuCommandById(-1), nullptr, nullptr},
        {"name of the end row", QZ_FindMenuCommandByName(L"EOL"), nullptr, nullptr},
        {"unknown id", QZ_FindMenuCommandById(0), nullptr, nullptr},
        {"unknown name", QZ_FindMenuCommandByName(L"QZ_MENU_NONE"), nullptr, nullptr},
        {"null name", QZ_FindMenuCommandByName(nullptr), nullptr, nullptr},
        {"separator by name", QZ_FindMenuCommandByName(L"separator"), L"separator", L"Separator"},
        {"colour label by name", QZ_FindMenuCommandByName(L"colorlabel"), L"colorlabel", L"Color Label"},
        {"colour label by id", QZ_FindMenuCommandById(-4), L"colorlabel", L"Color Label"},
        {"the first command", QZ_FindMenuCommandById(2610), L"QZ_MENU_EDIT_UNDO", L"Undo"},
        {"a command in lower case", QZ_FindMenuCommandByName(L"qz_menu_edit_undo"), L"QZ_MENU_EDIT_UNDO", L"Undo"},
        {"the first of two Close rows", QZ_FindMenuCommandById(1830), L"QZ_MENU_FILE_CLOSE", L"&Close"},
        {"the first of two Apply rows", QZ_FindMenuCommandByName(L"QZ_MENU_SOURCE_APPLY"), L"QZ_MENU_SOURCE_APPLY",
         L"Parse"},
        {"the last command", QZ_FindMenuCommandById(20001), L"QZ_MENU_TOOLBARS_BASE", L"<toolbar>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.commandName) {
            EXPECT_EQ(nullptr, c.found);
            continue;
        }
        ASSERT_NE(nullptr, c.found);
        // The name comes back as the table spells it, so a search in lower case still gives
        // capitals.
        EXPECT_STREQ(c.commandName, c.found->mCommandName);
        EXPECT_STREQ(c.menuText, c.found->mMenuText);
    }
    // The bitmap proves that the first Close row was found, since the second has -1.
    EXPECT_EQ(1064, QZ_FindMenuCommandById(1830)->mBitmap);
}
