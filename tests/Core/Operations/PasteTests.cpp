// Tests of the paste operation: fixture pages pasted into, undone and redone as content dumps, the group commands, and the merging of typed characters.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ContentTestTree.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_Operation_S_Paste.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_UndoChain.h"
#include "QZ_VEvent_S_PerformOperation.h"
#include "TestDump.h"
#include "TestPasteDocument.h"
#include "TestSupport.h"

namespace {

constexpr char kCaseStart[] = "<!--paste";
constexpr char kCaseEnd[] = "-->";

CQZ_String Wide(const std::string& text)
{
    CQZ_String wide;
    for (unsigned char c : text)
        wide.AppendChar(static_cast<wchar_t>(c));
    return wide;
}

// "0,1,2" as a path.
CQZ_IntArray ReadPath(const std::string& text)
{
    CQZ_IntArray path;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        path.Append(std::stoi(part));
    return path;
}

CQZ_ContentRange ReadRange(std::istringstream& in)
{
    std::string anchor;
    std::string focus;
    in >> anchor >> focus;
    return CQZ_ContentRange::ConstructFromPaths(ReadPath(anchor), ReadPath(focus));
}

std::string Rest(std::istringstream& in)
{
    std::string rest;
    std::getline(in, rest);
    return rest.empty() ? rest : rest.substr(1);
}

// A setting given (or taken away, for "-") for one case, put back as it was after it.
struct SQZ_CaseSetting
{
    void Set(const std::wstring& key, const CQZ_String& value)
    {
        mKey = key;
        const wchar_t* old = QZ_GetSettingsStore().Lookup(key.c_str());
        mHad = old != nullptr;
        if (old)
            mOld = old;
        Put(value == L"-" ? nullptr : value.GetText());
    }
    ~SQZ_CaseSetting()
    {
        if (!mKey.empty())
            Put(mHad ? mOld.GetText() : nullptr);
    }
    void Put(const wchar_t* text)
    {
        if (text)
            QZ_GetSettingsStore().SetValue(mKey.c_str(), text);
        else
            QZ_GetSettingsStore().RemoveValue(mKey.c_str());
    }

    std::wstring mKey;
    bool mHad = false;
    CQZ_String mOld;
};

// The case's fields, one a line in the comment that opens the fixture:
//   selection <anchor> <focus>, restore <anchor> <focus>, kind <n>, group <command id>, source <html>,
//   characters <text>, select-pasted, run <n>, style-sheets <mode> <text>, setting <key> <value>.
CQZ_Operation_S_Paste* ReadCase(const std::string& header, SQZ_CaseSetting& setting)
{
    auto* paste = new CQZ_Operation_S_Paste;
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string key;
        in >> key;
        if (key == "selection") {
            paste->SetSelection(ReadRange(in));
        } else if (key == "restore") {
            paste->SetRestoreSelection(ReadRange(in));
        } else if (key == "kind") {
            int32_t kind = 0;
            in >> kind;
            paste->SetKind(kind);
        } else if (key == "group") {
            int32_t command = 0;
            in >> command;
            const auto* row = CQZ_Operation_S_Paste::FindGroupCommand(command);
            paste->SetKind(CQZ_Operation_S_Paste::kGroup);
            paste->SetPrefixAndSuffix(row->mPrefix, row->mSuffix);
        } else if (key == "source") {
            paste->SetSourceText(Wide(Rest(in)));
        } else if (key == "characters") {
            for (wchar_t c : std::wstring(Wide(Rest(in)).GetText()))
                paste->AppendCharacter(c);
        } else if (key == "select-pasted") {
            paste->SetSelectsPasted(true);
        } else if (key == "run") {
            int32_t run = 0;
            in >> run;
            paste->SetTypingRun(run);
        } else if (key == "style-sheets") {
            int32_t mode = 0;
            in >> mode;
            auto* sheets = new CQZ_Stream;
            sheets->OpenMemory();
            sheets->WriteString(Wide(Rest(in)));
            sheets->Rewind();
            paste->SetStyleSheetSource(sheets, mode);
        } else if (key == "setting") {
            std::string name;
            in >> name;
            setting.Set(Wide(name).GetText(), Wide(Rest(in)));
        }
    }
    return paste;
}

void WriteStep(CQZ_String& out, const char* step, const SQZ_TestEditResult& result, CQZ_TestPasteDocument& page)
{
    std::string line = std::string("== ") + step + ": " + (result.mDone ? "done" : "nothing done");
    line += " update " + std::to_string(result.mUpdateCode) + " changed " + QZ_TestRangeText(result.mChanged);
    line += " selection " + QZ_TestRangeText(result.mSelection) + "\n";
    out += Wide(line);
    const CQZ_String messages = page.mDelegate.TakeLog();
    if (!messages.IsEmpty()) {
        out += messages;
        out += L"\n";
    }
    out += page.Dump();
}

class PasteDump : public testing::TestWithParam<QZ_DumpCase>
{
};

} // namespace

// The page after Perform, Undo and Redo, with the ranges and the update each left; an edit that did
// nothing is not kept, so it is neither undone nor redone.
TEST_P(PasteDump, PerformsUndoesAndRedoesAsExpected)
{
    const QZ_DumpCase& dumpCase = GetParam();
    const std::string text = QZ_TestReadFile(dumpCase.mInputPath);
    const size_t start = text.find(kCaseStart);
    const size_t end = text.find(kCaseEnd);
    ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << "the fixture opens with its case";
    const std::string header = text.substr(start + sizeof kCaseStart - 1, end - start - sizeof kCaseStart + 1);
    CQZ_TestPasteDocument page(Wide(text.substr(end + sizeof kCaseEnd - 1)));
    SQZ_CaseSetting setting;
    std::unique_ptr<CQZ_Operation_S_Paste> paste(ReadCase(header, setting));
    CQZ_String out(L"== before\n");
    out += page.Dump();
    const SQZ_TestEditResult performed = page.Perform(*paste);
    WriteStep(out, "perform", performed, page);
    const bool kept = performed.mDone && paste->IsUndoable();
    out += kept ? L"== kept on the undo chain: yes\n" : L"== kept on the undo chain: no\n";
    if (kept) {
        WriteStep(out, "undo", page.Undo(*paste), page);
        WriteStep(out, "redo", page.Redo(*paste), page);
    }
    QZ_ExpectDumpMatches(dumpCase, out);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PasteDump, testing::ValuesIn(QZ_TestDumpCases(L"Paste", L".html")),
                         QZ_TestDumpCaseName);
