// Tests of toolbar specifications: their stored text, reading it back, and the manager's registry section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_MenuCommandTable.h"
#include "QZ_PropertyList.h"
#include "QZ_StringList.h"
#include "QZ_VToolbarSpecification.h"
#include "QZ_VToolbarSpecificationManager.h"
#include "TestDebugOutput.h"
#include "TestMutator.h"

namespace {

// A control as the stored text names it: the command, then the argument and popup when given.
CQZ_VToolbarButtonSpecification Control(const wchar_t* command, const wchar_t* argument = nullptr,
                                        const wchar_t* popup = nullptr)
{
    // Only null counts as not given. An empty argument, as Sample uses for its separator, still
    // takes the dictionary way below.
    if (!argument && !popup)
        return CQZ_VToolbarButtonSpecification(CQZ_PropertyValue(CQZ_String(command)));
    CQZ_PropertyDictionary dictionary;
    dictionary.SetText(L"command", command);
    if (argument)
        dictionary.SetString(L"argument", CQZ_String(argument));
    if (popup)
        dictionary.SetText(L"popup", popup);
    CQZ_PropertyValue value;
    value.SetDictionary(dictionary);
    return CQZ_VToolbarButtonSpecification(value);
}

// Nearly every field differs from what a fresh specification holds, so a field lost in writing or
// reading shows up in a comparison. Only docked is set to its starting value. The four controls
// cover a plain name, an argument, a popup and an empty argument.
CQZ_VToolbarSpecification Sample()
{
    CQZ_VToolbarSpecification specification(L"Standard");
    specification.AddControl(Control(L"QZ_MENU_FILE_SAVE_AS"));
    specification.AddControl(Control(L"QZ_MENU_SET_TEXT_COLOR", L"Red"));
    specification.AddControl(Control(L"QZ_MENU_FILE_NEW", nullptr, L"New"));
    specification.AddControl(Control(L"separator", L""));
    specification.SetDock(L"top");
    specification.SetWidth(300);
    specification.SetFloatPosition(-5, 7);
    specification.SetDockPosition(2);
    specification.SetDockRow(1);
    specification.SetVisible(true);
    specification.SetDocked(false);
    return specification;
}

std::wstring Text(const CQZ_VToolbarSpecification& specification)
{
    CQZ_String text;
    specification.ToText(text);
    return text.GetText();
}

// Joins the controls with spaces, each as id/kind/argument/popup. A plain save command gives
// "1850/11//", its argument and popup being empty; an unknown name without either gives "0/0//".
std::wstring Controls(const CQZ_VToolbarSpecification& specification)
{
    std::wstring all;
    for (int32_t i = 0; i < specification.GetControlCount(); ++i) {
        const CQZ_VToolbarButtonSpecification* control = specification.GetControl(i);
        all += (all.empty() ? L"" : L" ") + std::to_wstring(control->GetCommandID()) + L"/" +
               std::to_wstring(control->GetControlKind()) + L"/" + control->GetArgument().GetText() + L"/" +
               control->GetPopup().GetText();
    }
    return all;
}

// Covers the fields outside the control list, so a full comparison of two specifications needs
// Controls as well.
std::wstring Fields(const CQZ_VToolbarSpecification& s)
{
    return std::wstring(s.GetName().GetText()) + L" " + s.GetDock().GetText() + L" w" + std::to_wstring(s.GetWidth()) +
           L" at " + std::to_wstring(s.GetFloatX()) + L"," + std::to_wstring(s.GetFloatY()) + L" row " +
           std::to_wstring(s.GetDockRow()) + L" pos " + std::to_wstring(s.GetDockPosition()) +
           (s.IsVisible() ? L" visible" : L" hidden") + (s.IsDocked() ? L" docked" : L" floating");
}

} // namespace

TEST(ToolbarSpecification, ControlsTakeTheirRowsFactsAndAnUnknownNameGivesIdAndKindZero)
{
    // Given in lower case on purpose: the name is found regardless of case, and GetCommandName
    // returns the table's own spelling.
    const CQZ_VToolbarButtonSpecification plain = Control(L"qz_menu_file_save_as");
    EXPECT_EQ(1870, plain.GetCommandID());
    EXPECT_EQ(kQZ_ControlCommand, plain.GetControlKind());
    EXPECT_EQ(plain.GetLabel(), L"Save &As...") << "the menu text without a field label";
    EXPECT_STREQ(L"QZ_MENU_FILE_SAVE_AS", plain.GetCommandName());
    EXPECT_EQ(Control(L"QZ_MENU_FILE_OPEN_URL").GetLabel(), L"Location:") << "the field label when it has one";
    EXPECT_EQ(0u, plain.GetControl());

    // An unknown command keeps its argument and popup; only the facts looked up by name are
    // missing.
    const CQZ_VToolbarButtonSpecification unknown = Control(L"QZ_MENU_NO_SUCH", L"arg", L"Pop");
    EXPECT_EQ(0, unknown.GetCommandID());
    EXPECT_EQ(0, unknown.GetControlKind());
    EXPECT_EQ(unknown.GetArgument(), L"arg");
    EXPECT_EQ(unknown.GetPopup(), L"Pop");
    EXPECT_EQ(nullptr, unknown.GetCommandName());

    // A list is neither a name nor a dictionary, the two forms a control can have, so it ends with
    // id 0 like an unknown command.
    CQZ_PropertyList list;
    CQZ_PropertyValue notAControl;
    notAControl.SetList(list);
    EXPECT_EQ(0, CQZ_VToolbarButtonSpecification(notAControl).GetCommandID());

    CQZ_VToolbarSpecification specification(L"T");
    specification.AddControl(CQZ_VToolbarButtonSpecification(CQZ_PropertyValue(CQZ_String(L"EOL"))));
    specification.AddControl(unknown);
    EXPECT_EQ(L"0/0// 0/0/arg/Pop", Controls(specification)) << "the end row is never found by its name";
    // The text holds every entry that the reading expects, because a missing one would make
    // FromText return false even with the controls read.
    ASSERT_TRUE(specification.FromText(
        L"<DL><DP><DT>controls</DT><DD><OL><LI><P>QZ_MENU_GONE</P></LI><LI><P>QZ_MENU_FILE_SAVE</P></LI></OL></DD></DP>"
        L"<DP><DT>dock</DT><DD><P>left</P></DD></DP><DP><DT>width</DT><DD><P>5</P></DD></DP>"
        L"<DP><DT>floatposition</DT><DD><OL><LI><P>1</P></LI><LI><P>2</P></LI></OL></DD></DP>"
        L"<DP><DT>dockposition</DT><DD><P>3</P></DD></DP><DP><DT>dockrow</DT><DD><P>4</P></DD></DP>"
        L"<DP><DT>visible</DT><DD><P>no</P></DD></DP><DP><DT>docked</DT><DD><P>yes</P></DD></DP></DL>"));
    EXPECT_EQ(L"0/0// 0/0/arg/Pop 0/0// 1850/11//", Controls(specification))
        << "appended to those present, and read on past the unknown name";
}

TEST(ToolbarSpecification, TheStoredTextNamesPlainControlsAndWritesArgumentsAndPopupsOnlyWhenGiven)
{
    // The name "Standard" does not appear in the text, so a reader has to construct the
    // specification with its name first. The order of the entries matters too, since reading stops
    // at the first one missing. The separator's empty argument is dropped, which leaves the plain
    // name form.
    EXPECT_EQ(L"<DL>"
              L"<DP><DT>controls</DT><DD><OL>"
              L"<LI><P>QZ_MENU_FILE_SAVE_AS</P></LI>"
              L"<LI><DL><DP><DT>command</DT><DD><P>QZ_MENU_SET_TEXT_COLOR</P></DD></DP>"
              L"<DP><DT>argument</DT><DD><P>Red</P></DD></DP></DL></LI>"
              L"<LI><DL><DP><DT>command</DT><DD><P>QZ_MENU_FILE_NEW</P></DD></DP>"
              L"<DP><DT>popup</DT><DD><P>New</P></DD></DP></DL></LI>"
              L"<LI><P>separator</P></LI>"
              L"</OL></DD></DP>"
              L"<DP><DT>dock</DT><DD><P>top</P></DD></DP>"
              L"<DP><DT>width</DT><DD><P>300</P></DD></DP>"
              L"<DP><DT>floatposition</DT><DD><OL><LI><P>-5</P></LI><LI><P>7</P></LI></OL></DD></DP>"
              L"<DP><DT>dockposition</DT><DD><P>2</P></DD></DP>"
              L"<DP><DT>dockrow</DT><DD><P>1</P></DD></DP>"
              L"<DP><DT>visible</DT><DD><P>yes</P></DD></DP>"
              L"<DP><DT>docked</DT><DD><P>no</P></DD></DP>"
              L"</DL>",
              Text(Sample()));
}

TEST(ToolbarSpecification, WrittenAndReadBackEveryFieldIsTheSameAndCopiesAreDeep)
{
    const CQZ_VToolbarSpecification written = Sample();
    CQZ_VToolbarSpecification read(L"Standard");
    ASSERT_TRUE(read.FromText(Text(written).c_str()));
    EXPECT_EQ(Fields(written), Fields(read));
    EXPECT_EQ(Controls(written), Controls(read));
    // The two comparisons above would also pass if both sides were wrong in the same way; the
    // literal fixes the actual values.
    EXPECT_EQ(L"Standard top w300 at -5,7 row 1 pos 2 visible floating", Fields(read));

    CQZ_VToolbarSpecification copy(L"other");
    copy = written;
    EXPECT_EQ(Text(written), Text(copy));
    // Compares the addresses of the two control objects: equal ones would mean that both
    // specifications share a control.
    EXPECT_NE(written.GetControl(0), copy.GetControl(0)) << "the controls are copies";
    // These are the starting values, which a field keeps when reading stops before it.
    const CQZ_VToolbarSpecification fresh(L"Fresh");
    EXPECT_EQ(L"Fresh none w0 at 0,0 row 0 pos 0 hidden floating", Fields(fresh));
}

TEST(ToolbarSpecification, YesInAnyCaseReadsTrueAndAMissingEntryStopsTheReadingAfterWhatCameBefore)
{
    const std::wstring text = Text(Sample());
    struct Case
    {
        const wchar_t* visible;
        bool expected;
    };
    // Only the whole word counts: "y" reads as false, and it is no error, since FromText still
    // succeeds.
    const Case cases[] = {{L"yes", true}, {L"YES", true}, {L"Yes", true}, {L"no", false}, {L"y", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.visible)));
        // Each case changes a new copy of the text, because the replaced piece would no longer be
        // found in one already changed.
        std::wstring changed = text;
        const std::wstring from = L"<DT>visible</DT><DD><P>yes</P>";
        changed.replace(changed.find(from), from.size(), std::wstring(L"<DT>visible</DT><DD><P>") + c.visible + L"</P>");
        CQZ_VToolbarSpecification read(L"Standard");
        ASSERT_TRUE(read.FromText(changed.c_str()));
        EXPECT_EQ(c.expected, read.IsVisible());
    }

    std::wstring withoutDocked = text;
    const std::wstring docked = L"<DP><DT>docked</DT><DD><P>no</P></DD></DP>";
    withoutDocked.erase(withoutDocked.find(docked), docked.size());
    CQZ_VToolbarSpecification read(L"Standard");
    // The sample stores "no" for docked, so true can only survive if the reading left the field
    // alone. Starting from false would not tell the two apart.
    read.SetDocked(true);
    // False does not mean untouched: the entries read before the gap stay in the object. A caller
    // that needs all or nothing has to read into a spare specification.
    EXPECT_FALSE(read.FromText(withoutDocked.c_str()));
    EXPECT_EQ(L"Standard top w300 at -5,7 row 1 pos 2 visible docked", Fields(read))
        << "everything before the missing entry was read";
    EXPECT_EQ(4, read.GetControlCount());

    std::wstring listForDock = text;
    const std::wstring dock = L"<DT>dock</DT><DD><P>top</P></DD>";
    // Here the entry exists but holds a list where a text is expected. That fails just as a
    // missing entry does, and dock keeps its starting value "none".
    listForDock.replace(listForDock.find(dock), dock.size(), L"<DT>dock</DT><DD><OL></OL></DD>");
    CQZ_VToolbarSpecification misshapen(L"Standard");
    EXPECT_FALSE(misshapen.FromText(listForDock.c_str()));
    EXPECT_EQ(misshapen.GetDock(), L"none");
    EXPECT_FALSE(CQZ_VToolbarSpecification(L"x").FromText(L"<OL><LI><P>a</P></LI></OL>")) << "not a dictionary";
}

TEST(ToolbarSpecification, MutatedTextsNeverCrashAndReadWholeOrFail)
{
    const std::wstring seed = Text(Sample());
    // The units leave out the terminating zero, so the mutator works on the text alone; the zero
    // is added after each mutation because FromText gets only a pointer and no length.
    const std::vector<wchar_t> units(seed.begin(), seed.end());
    CQZ_TestMutator mutator(58);
    int32_t accepted = 0;
    for (int32_t i = 0; i < 2000; ++i) {
        std::vector<wchar_t> mutated = mutator.Mutate(units, "<>/&;PDLOTI");
        mutated.push_back(0);
        CQZ_VToolbarSpecification read(L"Standard");
        // Either result is fine for a mutated text. When it is accepted, the name must still be
        // the one given at construction, as the text carries none.
        if (read.FromText(mutated.data())) {
            ++accepted;
            EXPECT_EQ(read.GetName(), L"Standard");
        }
    }
    // Without this the test would also pass if every mutation were refused, and the check inside
    // the loop would never have run.
    EXPECT_GT(accepted, 0) << "some mutations keep the text whole";
}

TEST(ToolbarSpecificationManager, NamesAndSpecificationsLiveInTheEditorKindsSection)
{
    const CQZ_VToolbarSpecification written = Sample();
    {
        // The first manager lives only in this block. The second one below starts without its
        // state, so what it finds must have come from the store.
        CQZ_VToolbarSpecificationManager manager;
        manager.GetSection(L"Test Kind 1.0");
        CQZ_StringList names;
        // The old entry shows that GetToolbarNames replaces the list's content instead of adding
        // to it, even when nothing is stored.
        names.Add(L"stale");
        manager.GetToolbarNames(names);
        // Holds only while the section has no stored names, so the test depends on starting with
        // an empty store for this kind.
        EXPECT_EQ(0, names.GetSize()) << "emptied, and no value stored yet";
        names.Add(L"Standard");
        names.Add(L"Formatting");
        manager.SetToolbarNames(names);
        manager.Write(written);
        manager.Save();
    }
    CQZ_VToolbarSpecificationManager manager;
    manager.GetSection(L"Test Kind 1.0");
    CQZ_StringList names;
    manager.GetToolbarNames(names);
    ASSERT_EQ(2, names.GetSize());
    EXPECT_EQ(names.GetText(0), L"Standard");
    EXPECT_EQ(names.GetText(1), L"Formatting");
    CQZ_VToolbarSpecification read(L"Standard");
    ASSERT_TRUE(manager.Read(read));
    EXPECT_EQ(Text(written), Text(read));
    // The list of names and the specifications are stored separately: SetToolbarNames put
    // "Formatting" in the list, but only "Standard" went through Write. A caller going through the
    // names must therefore expect Read to fail for some.
    CQZ_VToolbarSpecification missing(L"Formatting");
    EXPECT_FALSE(manager.Read(missing)) << "named, but never written";

    CQZ_TestDebugOutput debug;
    // A null kind is reported in the debug output and does not change the section, so the read
    // after it still finds "Standard".
    manager.GetSection(nullptr);
    EXPECT_NE(std::string::npos, debug.Take().find("Core\\QZ_VToolbarSpecificationManager")) << "an internal check";
    CQZ_VToolbarSpecification still(L"Standard");
    EXPECT_TRUE(manager.Read(still)) << "the store stays where it was";
}
