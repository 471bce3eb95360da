// Tests of document variables: formatting, the variable table and the format lists of section "Formats".
#include <gtest/gtest.h>

#include "QZ_SettingsStore.h"
#include "QZ_StringList.h"
#include "QZ_Variable.h"
#include "TestSupport.h"

namespace {

// The output starts with a known text, so a format call that writes nothing can be told from one
// that writes an empty string. The default name is neither time nor date, which have formats of
// their own.
CQZ_String Formatted(const CQZ_Variable& variable, const wchar_t* format, const wchar_t* name = L"page-number")
{
    CQZ_String out(L"untouched");
    variable.Format(out, format, name);
    return out;
}

// 14:05 on 14 December 2026 as a date serial.
constexpr double kMoment = 46369.0 + (14.0 * 60 + 5) / (24.0 * 60);

} // namespace

TEST(VariableTest, NumbersFormatByKeywordEngineOrPlainFallback)
{
    struct Case
    {
        double number;
        const wchar_t* format;
        const wchar_t* expected;
    };
    // Letters count on after Z: 28 is 26 + 2 and gives AB, 52 is 26 + 26 and gives az. Zero and
    // negative numbers have no roman or letter form and give an empty text. Whole numbers print
    // without decimals even at 1e12, which does not fit 32 bits, while 2.5 prints with six.
    const Case cases[] = {
        {14, L"upper-roman", L"XIV"},
        {14, L"lower-alpha", L"n"},
        {14, L"default", L"14"},
        {14, L"", L"14"},
        {26, L"upper-alpha", L"Z"},
        {28, L"Upper-Alpha", L"AB"},
        {52, L"lower-alpha", L"az"},
        {0, L"lower-roman", L""},
        {-3, L"upper-roman", L""},
        {0, L"lower-alpha", L""},
        {10001, L"lower-roman", L"i"},
        {3999, L"lower-roman", L"mmmcmxcix"},
        {2.5, L"arabic", L"2.500000"},
        {3, L"arabic", L"3"},
        {1e12, L"arabic", L"1000000000000"},
        {-1e12, L"", L"-1000000000000"},
        {1234.5, L"#,##0.00", L"1,234.50"},
        {7, L"0.0.0.0.0", L"7"}, // refused by the engine: the plain number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " " << QZ_TestNarrow(c.format));
        EXPECT_EQ(Formatted(CQZ_Variable(c.number), c.format), CQZ_String(c.expected));
    }
}

TEST(VariableTest, TimeAndDateHaveTheirOwnEmptyFormats)
{
    // The fraction of the serial is 845 / 1440 of a day, which is 14:05. One value therefore
    // serves both tests of the time and of the date, and the variable's name, in any case, picks
    // the form.
    const CQZ_Variable moment(kMoment);
    EXPECT_EQ(Formatted(moment, L"", L"time"), CQZ_String(L"2.05 PM"));
    EXPECT_EQ(Formatted(moment, L"default", L"Time"), CQZ_String(L"2.05 PM"));
    EXPECT_EQ(Formatted(moment, L"", L"date"), CQZ_String(L"December 14, 2026"));
}

TEST(VariableTest, TextsFormatByCaseEngineOrUnchanged)
{
    // For a text the alpha keywords change the case instead of counting in letters. A format with
    // an unclosed bracket leaves the text as it is, and a variable without a value does not write
    // to the output at all.
    const CQZ_Variable title(L"Annual Report");
    EXPECT_EQ(Formatted(title, L"upper-alpha"), CQZ_String(L"ANNUAL REPORT"));
    EXPECT_EQ(Formatted(title, L"lower-alpha"), CQZ_String(L"annual report"));
    EXPECT_EQ(Formatted(title, L""), CQZ_String(L"Annual Report"));
    EXPECT_EQ(Formatted(title, L"default"), CQZ_String(L"Annual Report"));
    EXPECT_EQ(Formatted(title, L"[Red"), CQZ_String(L"Annual Report"));
    EXPECT_EQ(Formatted(CQZ_Variable(), L"upper-alpha"), CQZ_String(L"untouched"));
}

TEST(VariableTest, TextAndValueFollowTheKind)
{
    CQZ_Variable number(2.0);
    CQZ_String text;
    number.GetText(text);
    EXPECT_EQ(text, CQZ_String(L"2"));
    // Setting from a text keeps the kind: the number variable reads 3.25 as a number and prints it
    // with six decimals.
    number.SetFromText(L"3.25");
    number.GetText(text);
    EXPECT_EQ(text, CQZ_String(L"3.250000"));
    CQZ_Variable none;
    // A variable without a kind does not take the text. The string still holds 3.250000 from
    // before, so finding it empty shows that GetText clears it.
    none.SetFromText(L"9");
    none.GetText(text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(VariableTableTest, NamesMatchIgnoringCaseAndDefinitionsReplace)
{
    CQZ_VariableTable table;
    table.Define(3, L"page-number");
    ASSERT_NE(table.Find(L"Page-Number"), nullptr);
    EXPECT_EQ(table.Find(L"Page-Number")->GetNumber(), 3);
    // The name differs from the first definition in case alone, so this replaces the entry, kind
    // included, and the count stays 1.
    table.DefineText(L"Intro", L"PAGE-NUMBER");
    EXPECT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.Find(L"page-number")->GetKind(), CQZ_Variable::kKindText);
    EXPECT_EQ(table.Find(L""), nullptr);
    // A null text defines nothing, so the lookup that follows gives null and the count is 0 once
    // the other entry is removed.
    table.DefineText(nullptr, L"title");
    EXPECT_EQ(table.Find(L"title"), nullptr);
    table.Remove(L"Page-number");
    EXPECT_EQ(table.GetCount(), 0);
}

TEST(VariableTableTest, AssignReplacesSharedNamesAndKeepsTheOthers)
{
    CQZ_VariableTable mine;
    mine.Define(1, L"page-number");
    mine.DefineText(L"Mine", L"title");
    CQZ_VariableTable other;
    other.Define(7, L"Page-Number");
    other.DefineText(L"file.htm", L"file");
    mine.Assign(other);
    // Assigning a table to itself must change nothing. Two names of its own and two from the
    // other, one of them shared, make three.
    mine.Assign(mine);
    EXPECT_EQ(mine.GetCount(), 3);
    EXPECT_EQ(mine.Find(L"page-number")->GetNumber(), 7);
    // The two tables hold separate variables, so a later change to one does not show in the other.
    EXPECT_NE(mine.Find(L"page-number"), other.Find(L"page-number"));
    EXPECT_NE(mine.Find(L"title"), nullptr);
}

TEST(VariableFormatListTest, BuiltInTableHasItsTenKeys)
{
    // The count is asserted first because index 9 is read below.
    ASSERT_EQ(QZ_GetVariableFormatRowCount(), 10);
    EXPECT_STREQ(QZ_GetVariableFormatRowAt(0).key, L"page-number");
    EXPECT_STREQ(QZ_GetVariableFormatRowAt(9).key, L"block-index");
}

class VariableFormatListStoreTest : public ::testing::Test
{
protected:
    // The key is deleted before each test as well as after it, so values left by an interrupted
    // run cannot replace the built-in lists.
    VariableFormatListStoreTest() { QZ_TestDeleteRegistryKey(Path()); }
    ~VariableFormatListStoreTest() override { QZ_TestDeleteRegistryKey(Path()); }
    static std::wstring Path() { return QZ_TestRegistryPath(CQZ_VariableFormatList::kSection); }

    static void StoreValue(const wchar_t* key, const wchar_t* value)
    {
        CQZ_SettingsStore store;
        store.SetKeyPath(L"Tessel", L"Brelloc", CQZ_VariableFormatList::kSection);
        store.Load();
        store.SetValue(key, value);
    }

    static CQZ_String StoredValue(const wchar_t* key)
    {
        // A fresh store loads the section again, so the answer is what was really stored and not
        // the state of an object still in use.
        CQZ_SettingsStore store;
        store.SetKeyPath(L"Tessel", L"Brelloc", CQZ_VariableFormatList::kSection);
        store.Load();
        return CQZ_String(store.Lookup(key));
    }

    static CQZ_String Joined(const CQZ_StringList& list)
    {
        CQZ_String text;
        list.Join(text, L';');
        return text;
    }
};

TEST_F(VariableFormatListStoreTest, StoredValuesReplaceBuiltInListsAndAllAreWrittenBack)
{
    // The repeated entry is there on purpose: the list read from it holds the format once, while
    // the stored text keeps both.
    StoreValue(L"title", L"upper-alpha;upper-alpha;[Blue]@");
    {
        // The list object lives in its own block, so it is gone before the stored values are
        // checked.
        CQZ_VariableFormatList formats;
        formats.Init();
        CQZ_StringList list;
        formats.GetFormatList(L"title", list);
        EXPECT_EQ(Joined(list), CQZ_String(L"upper-alpha;[Blue]@"));
        formats.GetFormatList(L"date", list);
        ASSERT_EQ(list.GetSize(), 13);
        EXPECT_EQ(list.GetText(1), CQZ_String(L"yyyy\".\"m\".\"d"));
        EXPECT_EQ(list.GetText(10), CQZ_String(L"d\".\" mmmm yyyy"));
        // The list still holds the 13 date formats, so a size of 0 shows that an unknown name
        // empties it.
        formats.GetFormatList(L"no-such-variable", list);
        EXPECT_EQ(list.GetSize(), 0);
        list.RemoveAll();
        list.Add(L"h:mm");
        list.Add(L"default");
        formats.SetFormatList(L"time", list);
    }
    EXPECT_EQ(StoredValue(L"time"), CQZ_String(L"h:mm;default"));
    EXPECT_EQ(StoredValue(L"title"), CQZ_String(L"upper-alpha;upper-alpha;[Blue]@"));
    // This test did not set page-count, so its built-in list was written out along with the
    // changed one.
    EXPECT_EQ(StoredValue(L"page-count"), CQZ_String(L"upper-roman;lower-roman;upper-alpha;lower-alpha;default"));
}
