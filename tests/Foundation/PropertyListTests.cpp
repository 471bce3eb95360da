// Tests of property lists: the exact mark-up written, reading it back, the strict grammar and malformed texts.
#include <gtest/gtest.h>

#include <string>

#include "QZ_PropertyList.h"
#include "QZ_Stream.h"
#include "QZ_URL.h"
#include "TestSupport.h"

namespace {

// Checks property lists by turning dictionaries into mark-up and mark-up back into dictionaries,
// both through in-memory streams. The tests share two helpers, one for each direction, and a
// sample of nested logins that serves as the expected text, the round-trip input and the seed for
// random damage. Two dictionaries are mostly compared by the text they write. The reading tests
// also fix what a refused text leaves behind and how deep lists may nest, and the last ones cover
// key lookup and the independence of copies.
CQZ_String Written(const CQZ_PropertyDictionary& dictionary)
{
    CQZ_Stream stream;
    stream.OpenMemory();
    dictionary.Write(stream);
    CQZ_String text;
    stream.ReadAll(text);
    return text;
}

// Returns the reader's own verdict. The dictionary may hold entries even when this is false, as
// those read before a fault stay in it.
bool ReadText(CQZ_PropertyDictionary& dictionary, const wchar_t* text)
{
    CQZ_Stream stream;
    stream.OpenText(text);
    return dictionary.ReadFromText(stream);
}

// The stored FTP logins: a dictionary whose "list" holds a list of dictionaries.
CQZ_PropertyDictionary Logins()
{
    CQZ_PropertyList list;
    for (const wchar_t* user : {L"anna", L"bo"}) {
        CQZ_PropertyDictionary login;
        login.SetText(L"url", L"ftp://example.org/");
        login.SetText(L"user", user);
        // Holds all three characters the writer must escape, so each round trip of this sample
        // also tests escaping.
        login.SetText(L"password", L"p<&>w");
        // The list keeps its own copy, as login goes away at the end of each pass.
        list.AppendDictionary(login);
    }
    CQZ_PropertyDictionary logins;
    logins.SetList(L"list", list);
    return logins;
}

} // namespace

TEST(PropertyListWriting, MarkUpIsWrittenOnOneLineWithNothingBetweenThePieces)
{
    CQZ_PropertyDictionary empty;
    EXPECT_EQ(CQZ_String(L"<DL></DL>"), Written(empty));

    CQZ_PropertyDictionary one;
    one.SetText(L"k", L"v");
    EXPECT_EQ(CQZ_String(L"<DL><DP><DT>k</DT><DD><P>v</P></DD></DP></DL>"), Written(one));

    CQZ_PropertyDictionary escaped;
    escaped.SetString(L"a<b", CQZ_String(L"x & y > z"));
    EXPECT_EQ(CQZ_String(L"<DL><DP><DT>a&lt;b</DT><DD><P>x &amp; y &gt; z</P></DD></DP></DL>"), Written(escaped));

    // Entries come out in the order they were set, and escaping reaches texts nested inside lists.
    EXPECT_EQ(CQZ_String(L"<DL><DP><DT>list</DT><DD><OL>"
                         L"<LI><DL><DP><DT>url</DT><DD><P>ftp://example.org/</P></DD></DP>"
                         L"<DP><DT>user</DT><DD><P>anna</P></DD></DP>"
                         L"<DP><DT>password</DT><DD><P>p&lt;&amp;&gt;w</P></DD></DP></DL></LI>"
                         L"<LI><DL><DP><DT>url</DT><DD><P>ftp://example.org/</P></DD></DP>"
                         L"<DP><DT>user</DT><DD><P>bo</P></DD></DP>"
                         L"<DP><DT>password</DT><DD><P>p&lt;&amp;&gt;w</P></DD></DP></DL></LI>"
                         L"</OL></DD></DP></DL>"),
              Written(Logins()));
}

TEST(PropertyListReading, WrittenTextsReadBackUnchanged)
{
    CQZ_PropertyDictionary logins = Logins();
    CQZ_PropertyDictionary read;
    // The text made by Written is a temporary, but it lives until the whole expression ends, so
    // the pointer passed on stays valid during the read.
    ASSERT_TRUE(ReadText(read, Written(logins)));
    EXPECT_EQ(Written(logins), Written(read));

    // The key was stored as "list"; it is found because lookup ignores case.
    const CQZ_PropertyValue* list = read.Lookup(L"LIST");
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(kQZ_PropertyListValue, list->GetKind());
    ASSERT_EQ(2, list->GetList()->GetCount());
    const CQZ_PropertyValue& second = list->GetList()->GetAt(1);
    ASSERT_EQ(kQZ_PropertyDictionaryValue, second.GetKind());
    EXPECT_EQ(CQZ_String(L"bo"), second.GetDictionary()->Lookup(L"user")->GetText());
    EXPECT_EQ(CQZ_String(L"p<&>w"), second.GetDictionary()->Lookup(L"Password")->GetText());

    CQZ_PropertyDictionary empty;
    ASSERT_TRUE(ReadText(empty, L"<DL></DL>"));
    EXPECT_EQ(0, empty.GetCount());
}

TEST(PropertyListReading, BlanksBetweenTagsAreSkippedAndBlanksAfterATextKept)
{
    CQZ_PropertyDictionary read;
    // Each entry shows one rule: blanks at the start of a key or text are dropped, those at its
    // end are kept, a text of blanks alone becomes empty, and entity names match in any case. The
    // last entry puts blanks between the tags of a list.
    ASSERT_TRUE(ReadText(read, L"<DL>\r\n  <DP>\t<DT>  key</DT>\n  <DD><P>  lead</P></DD></DP>\n"
                               L"  <DP><DT>trail</DT><DD><P>end  </P></DD></DP>\n"
                               L"  <DP><DT>blank</DT><DD><P>   </P></DD></DP>\n"
                               L"  <DP><DT>none</DT><DD><P></P></DD></DP>\n"
                               L"  <DP><DT>caps</DT><DD><P>&LT;&Gt;&amp;</P></DD></DP>\n"
                               L"  <DP><DT>list</DT><DD> <OL> <LI> <P>a</P> </LI> </OL> </DD></DP>\n</DL>"));
    ASSERT_EQ(6, read.GetCount());
    EXPECT_EQ(CQZ_String(L"key"), read.GetEntry(0).GetKey());
    EXPECT_EQ(CQZ_String(L"lead"), read.GetEntry(0).GetValue().GetText());
    EXPECT_EQ(CQZ_String(L"end  "), read.Lookup(L"trail")->GetText());
    EXPECT_TRUE(read.Lookup(L"blank")->GetText().IsEmpty());
    EXPECT_TRUE(read.Lookup(L"none")->GetText().IsEmpty());
    EXPECT_EQ(CQZ_String(L"<>&"), read.Lookup(L"caps")->GetText());
    EXPECT_EQ(CQZ_String(L"a"), read.Lookup(L"list")->GetList()->GetAt(0).GetText());
}

TEST(PropertyListReading, MalformedTextsAreRefusedWithFalse)
{
    // Most cases break a single rule of the grammar. Tag names must match in case, unlike entity
    // names, and &quot; is refused although &lt;, &gt; and &amp; are read.
    const struct {
        const char* name;
        const wchar_t* text;
    } cases[] = {
        {"empty text", L""},
        {"lower-case tag", L"<dl></dl>"},
        {"blank inside a tag", L"<DL ></DL>"},
        {"unknown tag", L"<DL><DX></DL>"},
        {"tag not closed", L"<DL"},
        {"tag name too long", L"<DL><ABCDEFGHIJKLMNOPQRSTUVWXYZ>"},
        {"no closing tag", L"<DL>"},
        {"text outside an entry", L"<DL>x</DL>"},
        {"empty key", L"<DL><DP><DT></DT><DD><P>v</P></DD></DP></DL>"},
        {"quot entity", L"<DL><DP><DT>k</DT><DD><P>&quot;</P></DD></DP></DL>"},
        {"entity not closed", L"<DL><DP><DT>k</DT><DD><P>&amp</P></DD></DP></DL>"},
        {"text at the end", L"<DL><DP><DT>k"},
        {"value without paragraph", L"<DL><DP><DT>k</DT><DD>v</DD></DP></DL>"},
        {"missing DD", L"<DL><DP><DT>k</DT><P>v</P></DP></DL>"},
        {"list item without LI", L"<DL><DP><DT>k</DT><DD><OL><P>v</P></OL></DD></DP></DL>"},
        {"list not closed", L"<DL><DP><DT>k</DT><DD><OL><LI><P>v</P></LI></DD></DP></DL>"},
        {"list at the top", L"<OL></OL>"},
        {"two keys", L"<DL><DP><DT>k</DT><DT>j</DT><DD><P>v</P></DD></DP></DL>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_PropertyDictionary read;
        EXPECT_FALSE(ReadText(read, c.text));
    }
}

TEST(PropertyListReading, WhatWasReadBeforeAFaultStays)
{
    CQZ_PropertyDictionary dictionary;
    // The second entry has its key and value complete but lacks its closing DP tag. An entry is
    // added only once it is closed, so just the first one remains.
    EXPECT_FALSE(ReadText(dictionary, L"<DL><DP><DT>a</DT><DD><P>1</P></DD></DP>"
                                      L"<DP><DT>b</DT><DD><P>2</P></DD>"));
    ASSERT_EQ(1, dictionary.GetCount());
    EXPECT_EQ(CQZ_String(L"a"), dictionary.GetEntry(0).GetKey());

    // A list value read whole stays even when its "</LI>" is missing; the broken entry around it goes.
    CQZ_Stream stream;
    stream.OpenText(L"<OL><LI><P>x</P></LI><LI><P>y</P><LI>");
    // Driving the list reader directly lets the text begin at the OL tag, which a dictionary would
    // refuse at the top.
    CQZ_PropertyScanner scanner(stream);
    CQZ_PropertyList list;
    EXPECT_FALSE(list.Read(scanner));
    ASSERT_EQ(2, list.GetCount());
    EXPECT_EQ(CQZ_String(L"y"), list.GetAt(1).GetText());
}

TEST(PropertyListReading, NestingBeyondTheLimitIsRefusedWithoutExhaustingTheStack)
{
    std::wstring deep;
    // With no limit, a reader that calls itself for each level would go 100000 levels deep. The
    // lists are never closed, so the text is bad anyway; what matters here is that the call
    // returns.
    const int32_t levels = 100000;
    for (int32_t i = 0; i < levels; ++i)
        deep += L"<OL><LI>";
    CQZ_PropertyDictionary read;
    EXPECT_FALSE(ReadText(read, (L"<DL><DP><DT>k</DT><DD>" + deep).c_str()));

    std::wstring allowed = L"<P>x</P>";
    // Each pass wraps one more list around the text, giving exactly kMaxDepth nested lists inside
    // the dictionary. That many must still be read, and the one extra list added below must tip it
    // over.
    for (int32_t i = 0; i < CQZ_PropertyScanner::kMaxDepth; ++i)
        allowed = L"<OL><LI>" + allowed + L"</LI></OL>";
    CQZ_PropertyDictionary nested;
    EXPECT_TRUE(ReadText(nested, (L"<DL><DP><DT>k</DT><DD>" + allowed + L"</DD></DP></DL>").c_str()));
    CQZ_PropertyDictionary tooDeep;
    allowed = L"<OL><LI>" + allowed + L"</LI></OL>";
    EXPECT_FALSE(ReadText(tooDeep, (L"<DL><DP><DT>k</DT><DD>" + allowed + L"</DD></DP></DL>").c_str()));
}

TEST(PropertyListReading, MutatedTextsAreReadOrRefusedNeverCrash)
{
    const CQZ_String original = Written(Logins());
    const wchar_t pieces[] = L"<>/&;DLOPTI lt";
    // A fixed seed makes every run produce the same 2000 texts, so a failing round can be
    // repeated.
    uint32_t seed = 7;
    auto next = [&seed](uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so they are shifted away.
        // The result lies in 0 to bound - 1, and bound must not be zero.
        return (seed >> 8) % bound;
    };
    int32_t accepted = 0;
    for (int32_t round = 0; round < 2000; ++round) {
        std::wstring text(original.GetText());
        // Makes one to four edits. The empty check matters because an erase or a cut at 0 can
        // leave nothing, and next would then divide by zero.
        for (uint32_t edits = 1 + next(4); edits > 0 && !text.empty(); --edits) {
            size_t at = next(static_cast<uint32_t>(text.size()));
            switch (next(3)) {
            // The count may reach past the end; erase then stops at the last character.
            case 0: text.erase(at, 1 + next(8)); break;
            // The array has 15 elements with its terminating null; taking one off gives indexes 0
            // to 13, so the null is never inserted.
            case 1: text.insert(at, 1, pieces[next(sizeof pieces / sizeof pieces[0] - 1)]); break;
            default: text.resize(at); break;
            }
        }
        CQZ_PropertyDictionary read;
        if (ReadText(read, text.c_str()))
            ++accepted;
    }
    // Both outcomes must occur, or the edits would be too mild or too harsh to exercise both
    // paths. An edit within a login's text, for instance, can leave the mark-up valid.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 2000);
}

TEST(PropertyListFiles, ADictionarySavedToAFileReadsBack)
{
    CQZ_TestTempFolder folder;
    CQZ_URL url(folder.PathOf(L"logins.txt").c_str(), true);
    CQZ_Stream out;
    out.OpenMemory();
    Logins().Write(out);
    ASSERT_TRUE(out.SaveToFile(url));

    CQZ_Stream in;
    ASSERT_TRUE(in.OpenFile(url));
    in.SetEightBitInput(false);
    CQZ_PropertyDictionary read;
    ASSERT_TRUE(read.ReadFromText(in));
    EXPECT_EQ(Written(Logins()), Written(read));
}

TEST(PropertyListDictionary, LookupFindsTheFirstKeyIgnoringCase)
{
    CQZ_PropertyDictionary dictionary;
    dictionary.SetText(L"Name", L"first");
    // Setting a key that differs only in case adds a second entry instead of replacing the first.
    dictionary.SetText(L"NAME", L"second");
    // A null key or a null text adds nothing, so the count below stays at the two entries above.
    dictionary.SetText(nullptr, L"no key");
    dictionary.SetText(L"no text", nullptr);
    dictionary.SetString(nullptr, CQZ_String(L"no key"));
    dictionary.SetValue(nullptr, CQZ_PropertyValue());
    dictionary.SetList(nullptr, CQZ_PropertyList());
    ASSERT_EQ(2, dictionary.GetCount());
    EXPECT_EQ(CQZ_String(L"first"), dictionary.Lookup(L"name")->GetText());
    EXPECT_EQ(nullptr, dictionary.Lookup(L"other"));
    EXPECT_EQ(nullptr, dictionary.Lookup(nullptr));

    CQZ_PropertyDictionary read;
    ASSERT_TRUE(ReadText(read, Written(dictionary)));
    ASSERT_EQ(2, read.GetCount());
    // Reading keeps both entries too. Lookup stops at the first, so the second is reached by its
    // index.
    EXPECT_EQ(CQZ_String(L"second"), read.GetEntry(1).GetValue().GetText());
}

TEST(PropertyListValues, CopiesAreDeepAndIndependent)
{
    CQZ_PropertyDictionary inner;
    inner.SetText(L"k", L"v");
    CQZ_PropertyList list;
    list.AppendDictionary(inner);
    list.AppendValue(CQZ_PropertyValue(CQZ_String(L"t")));

    CQZ_PropertyValue value;
    EXPECT_EQ(kQZ_PropertyText, value.GetKind());
    EXPECT_TRUE(value.GetText().IsEmpty());
    value.SetList(list);
    CQZ_PropertyValue copy(value);
    // Added after value and copy were made; both must still hold two items.
    list.AppendValue(CQZ_PropertyValue(CQZ_String(L"later")));
    ASSERT_EQ(kQZ_PropertyListValue, copy.GetKind());
    EXPECT_EQ(2, copy.GetList()->GetCount());
    EXPECT_NE(value.GetList(), copy.GetList());
    // The dictionary inside the list must be a separate object as well, not one shared by the two
    // copies.
    EXPECT_NE(copy.GetList()->GetAt(0).GetDictionary(), value.GetList()->GetAt(0).GetDictionary());

    // Self-assignment must not give up the list before copying from it.
    copy = copy;
    EXPECT_EQ(2, copy.GetList()->GetCount());
    // Changing the kind drops the list, so GetList gives null afterwards.
    copy.SetText(CQZ_String(L"plain"));
    EXPECT_EQ(kQZ_PropertyText, copy.GetKind());
    EXPECT_EQ(nullptr, copy.GetList());

    CQZ_PropertyList other;
    other.Assign(list);
    other.Assign(other);
    // Three, because list has gained the "later" item by now, and assigning other to itself keeps
    // them.
    EXPECT_EQ(3, other.GetCount());
    CQZ_PropertyDictionary copied(inner);
    inner.SetText(L"k2", L"v2");
    EXPECT_EQ(1, copied.GetCount());
}
