// The property-list reader on the fixtures of tests/data/dumps/property-lists: each file is read,
// dumped as a tree and written back, and the text is compared with the expected text beside it.
#include <gtest/gtest.h>

#include "QZ_PropertyList.h"
#include "QZ_Stream.h"
#include "QZ_URL.h"
#include "TestDump.h"
#include "TestExport.h"

namespace {

void DumpValue(CQZ_ExportContext& out, const CQZ_PropertyValue& value);

void DumpDictionary(CQZ_ExportContext& out, const CQZ_PropertyDictionary& dictionary)
{
    out.Write(L"dictionary");
    out.SetIndentLevel(out.GetIndentLevel() + 1);
    for (int32_t i = 0; i < dictionary.GetCount(); ++i) {
        const CQZ_PropertyEntry& entry = dictionary.GetEntry(i);
        out.NewLine();
        out.WriteQuoted(entry.GetKey());
        out.Write(L": ");
        DumpValue(out, entry.GetValue());
    }
    out.SetIndentLevel(out.GetIndentLevel() - 1);
}

void DumpList(CQZ_ExportContext& out, const CQZ_PropertyList& list)
{
    out.Write(L"list");
    out.SetIndentLevel(out.GetIndentLevel() + 1);
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        out.NewLine();
        DumpValue(out, list.GetAt(i));
    }
    out.SetIndentLevel(out.GetIndentLevel() - 1);
}

void DumpValue(CQZ_ExportContext& out, const CQZ_PropertyValue& value)
{
    if (value.GetKind() == kQZ_PropertyDictionaryValue)
        DumpDictionary(out, *value.GetDictionary());
    else if (value.GetKind() == kQZ_PropertyListValue)
        DumpList(out, *value.GetList());
    else
        out.WriteQuoted(value.GetText());
}

// Whether the file read, the tree of what was read (up to a fault) and the dictionary written back.
CQZ_String ReadDumpAndWriteBack(const std::wstring& path)
{
    CQZ_Stream in;
    if (!in.OpenFile(CQZ_URL(path.c_str(), true)))
        return CQZ_String(L"cannot open\n");
    CQZ_PropertyDictionary dictionary;
    bool read = dictionary.ReadFromText(in);

    CQZ_TestExportContext out;
    out.Write(read ? L"read" : L"refused");
    out.NewLine();
    DumpDictionary(out, dictionary);
    out.NewLine();
    out.Write(L"written back:");
    out.NewLine();
    CQZ_Stream written;
    written.OpenMemory();
    dictionary.Write(written);
    CQZ_String text;
    written.Rewind();
    written.ReadAll(text);
    out.WriteRaw(text);
    out.NewLine();
    return out.GetText();
}

class PropertyListDump : public testing::TestWithParam<QZ_DumpCase>
{
};

} // namespace

TEST_P(PropertyListDump, ReadsDumpsAndWritesBackAsExpected)
{
    QZ_ExpectDumpMatches(GetParam(), ReadDumpAndWriteBack(GetParam().mInputPath));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PropertyListDump,
                         testing::ValuesIn(QZ_TestDumpCases(L"dumps/property-lists", L".plist")), QZ_TestDumpCaseName);
