// Tests of copying from the document view through the real clipboard: the flavours offered, the data another window reads, rendering all, and the copy settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "QP_APIShim.h"
#include "QZ_SettingsKeys.h"
#include "QZ_VApplication.h"
#include "QZ_VTransferData.h"
#include "TestViewDocument.h"
#include "TestViewWindow.h"
#include "TestWindow.h"

namespace {

constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 300;

// A page in a view window, and a second window that reads the clipboard as another program would.
class CQZ_CopyingView
{
public:
    explicit CQZ_CopyingView(const wchar_t* html) : mDocument(html), mParent(kWidth, kHeight), mReader(10, 10)
    {
        mDocument.mEditor.SetURL(CQZ_URL(L"file:///C:/t/page.htm", false));
        mDocument.mEditor.SetBaseURL(CQZ_URL(L"file:///C:/t/", false));
        if (!mParent.Get() || !mWindow.CreateChild(mParent.Get(), kWidth, kHeight))
            return;
        mWindow.AttachView(&mView, &mDocument.Layout());
        mDocument.LayOut(mView.GetVisibleRect());
    }
    bool IsMade() const { return mWindow.GetWindow() && mReader.Get(); }

    std::vector<UINT> Formats()
    {
        std::vector<UINT> formats;
        if (!OpenClipboard(mReader.Get()))
            return formats;
        for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format))
            formats.push_back(format);
        CloseClipboard();
        return formats;
    }
    bool Offers(const wchar_t* flavor)
    {
        const std::vector<UINT> formats = Formats();
        return std::find(formats.begin(), formats.end(), CQZ_VTransferFlavor(flavor).GetFormat()) != formats.end();
    }
    // The flavour's data as UTF-16 text up to its zero (a URL list's texts joined by "|"); asking renders it.
    std::wstring Read(const wchar_t* flavor)
    {
        std::wstring text;
        if (!OpenClipboard(mReader.Get()))
            return L"<not opened>";
        HANDLE block = GetClipboardData(CQZ_VTransferFlavor(flavor).GetFormat());
        if (block) {
            const auto* units = static_cast<const wchar_t*>(GlobalLock(block));
            const size_t count = GlobalSize(block) / sizeof(wchar_t);
            for (size_t i = 0; i < count; ++i) {
                if (units[i] == 0 && (i + 1 == count || units[i + 1] == 0))
                    break;
                text += units[i] == 0 ? L'|' : units[i];
            }
            GlobalUnlock(block);
        } else {
            text = L"<no data>";
        }
        CloseClipboard();
        return text;
    }
    // Another program's text on the clipboard.
    void PutForeignText(const wchar_t* text)
    {
        ASSERT_TRUE(OpenClipboard(mReader.Get()));
        EmptyClipboard();
        const size_t size = (wcslen(text) + 1) * sizeof(wchar_t);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(GlobalLock(block), text, size);
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
    }
    void Select(const CQZ_ContentRange& range) { mView.SetSelection(range); }

    CQZ_TestViewDocument mDocument;
    CQZ_TestWindow mParent;
    CQZ_TestWindow mReader;
    CQZ_TestViewWindow mWindow;
    CQZ_VView mView;
};

#define QZ_REQUIRE_COPYING(test) QZ_REQUIRE_WINDOW((test).IsMade())

} // namespace

TEST(ViewCopyWindows, ARangeIsOfferedAsHTMLAndTextAndRenderedWhenAsked)
{
    CQZ_CopyingView test(L"<p>one <b>two</b> three</p>");
    QZ_REQUIRE_COPYING(test);
    test.Select(QZ_TestRange({0, 0, 4}, {0, 0, 7}));
    test.mView.Copy();
    EXPECT_TRUE(test.Offers(L"text/html"));
    EXPECT_TRUE(test.Offers(L"text"));
    EXPECT_FALSE(test.Offers(L"bc_urls"));
    EXPECT_EQ(&test.mView, CQZ_VApplication::GetApplication()->GetSelectionView());
    EXPECT_EQ(L"two", test.Read(L"text"));
    const std::wstring html = test.Read(L"text/html");
    EXPECT_NE(std::wstring::npos, html.find(L">two<")) << testing::PrintToString(html);
}

TEST(ViewCopyWindows, ACaretOnALinkOrATargetCopiesItsURL)
{
    struct Case
    {
        const wchar_t* mHTML;
        const wchar_t* mURL;
    };
    const Case cases[] = {{L"<p>x <a href=\"other.htm\">link</a></p>", L"file:///C:/t/other.htm"},
                          {L"<p>x <a name=\"here\">place</a></p>", L"file:///C:/t/page.htm#here"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.mHTML)));
        CQZ_CopyingView test(c.mHTML);
        QZ_REQUIRE_COPYING(test);
        test.Select(QZ_TestRange({0, 0, 4}, {0, 0, 4}));
        EXPECT_TRUE(test.mView.CanCopy());
        test.mView.Copy();
        EXPECT_TRUE(test.Offers(L"bc_urls"));
        const CQZ_URL read(test.Read(L"bc_urls").c_str(), false);
        const CQZ_URL expected(c.mURL, false);
        EXPECT_STREQ(expected.GetFilePath().GetText(), read.GetFilePath().GetText());
        EXPECT_STREQ(expected.GetFragment().GetText(), read.GetFragment().GetText());
    }
}

TEST(ViewCopyWindows, ACaretOnPlainTextLeavesTheClipboardAlone)
{
    CQZ_CopyingView test(L"<p>plain words</p>");
    QZ_REQUIRE_COPYING(test);
    test.PutForeignText(L"from elsewhere");
    test.Select(QZ_TestRange({0, 0, 3}, {0, 0, 3}));
    EXPECT_FALSE(test.mView.CanCopy());
    test.mView.Copy();
    EXPECT_EQ(L"from elsewhere", test.Read(L"text"));
}

TEST(ViewCopyWindows, TheSourceLinkNamesATargetTheDocumentDoesNotHoldYet)
{
    struct Case
    {
        const wchar_t* mHTML;
        int32_t mStart; // of "beta"
        const wchar_t* mFragment;
    };
    const Case cases[] = {{L"<p>beta gamma</p>", 0, L"beta"},
                          {L"<p><a name=\"beta\">x</a> beta gamma</p>", 2, L"beta1"},
                          {L"<p><a name=\"beta\">x</a><a name=\"beta1\">y</a> beta gamma</p>", 3, L"beta2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.mHTML)));
        CQZ_CopyingView test(c.mHTML);
        QZ_REQUIRE_COPYING(test);
        test.Select(QZ_TestRange({0, 0, c.mStart}, {0, 0, c.mStart + 4}));
        CQZ_URL link;
        ASSERT_TRUE(test.mView.ComputeSourceLink(link));
        EXPECT_STREQ(c.mFragment, link.GetFragment().GetText());
        test.mView.Copy();
        EXPECT_TRUE(test.Offers(L"bc_url_link_to_source"));
        const std::wstring tag = test.Read(L"bc_url_link_to_source");
        EXPECT_NE(std::wstring::npos, tag.find(std::wstring(L"page.htm#") + c.mFragment)) << testing::PrintToString(tag);
    }
}

TEST(ViewCopyWindows, CopyHTMLGivesTheSourceAsTextUntilTheOwnersNextEdit)
{
    CQZ_CopyingView test(L"<p>one <b>two</b></p>");
    QZ_REQUIRE_COPYING(test);
    test.Select(QZ_TestRange({0, 0, 0}, {0, 0, 7}));
    test.mView.CopyHTML();
    EXPECT_FALSE(test.Offers(L"bc_urls"));
    const std::wstring source = test.Read(L"text");
    EXPECT_NE(std::wstring::npos, source.find(L"<B>two</B>") + source.find(L"<b>two</b>") + 1) << testing::PrintToString(source);

    test.mView.CopyHTML();
    CQZ_VApplication::GetApplication()->NotifyOperation(&test.mDocument.mEditor, nullptr);
    EXPECT_EQ(L"one two", test.Read(L"text")) << "rendered as plain text before the edit";
    EXPECT_EQ(CQZ_VView::kRenderedFlavors, test.mView.GetCopyState() & CQZ_VView::kRenderedFlavors);
}

TEST(ViewCopyWindows, EverythingIsRenderedWhenTheOwnersDocumentGoesOrWhenAsked)
{
    for (bool documentGoes : {true, false}) {
        SCOPED_TRACE(documentGoes ? "the document goes" : "the render-all message");
        CQZ_CopyingView test(L"<p>one two</p>");
        QZ_REQUIRE_COPYING(test);
        test.Select(QZ_TestRange({0, 0, 0}, {0, 0, 3}));
        test.mView.Copy();
        if (documentGoes) {
            CQZ_VViewNotification notification(&test.mDocument.mContext, CQZ_VEditor_S_Document::kNotifyDocumentGoes);
            test.mView.HandleNotification(notification);
            EXPECT_EQ(nullptr, CQZ_VApplication::GetApplication()->GetSelectionView());
            EXPECT_EQ(nullptr, test.mView.GetWindow());
        } else {
            SendMessageW(test.mWindow.GetWindow(), WM_RENDERALLFORMATS, 0, 0);
        }
        DestroyWindow(test.mWindow.GetWindow());
        EXPECT_EQ(L"one", test.Read(L"text"));
        EXPECT_NE(std::wstring::npos, test.Read(L"text/html").find(L"one"));
    }
}

TEST(ViewCopyWindows, TableCopiesNeedASelectionAndRows)
{
    CQZ_CopyingView test(L"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>");
    QZ_REQUIRE_COPYING(test);
    test.mView.CopyTableColumns();
    test.mView.CopyTableColumnsAsHTML();
    test.mView.CopyHTML();
    test.mView.CopyTableRows();
    EXPECT_EQ(L"message:There is no selection!\nmessage:There is no selection!\nmessage:There is no selection!\n"
              L"message:There is no rows in the selection!\n",
              std::wstring(test.mDocument.mDelegate.TakeLog().GetText()));

    test.Select(QZ_TestRange({0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 1}));
    test.mView.CopyTableRows();
    EXPECT_TRUE(test.mDocument.mDelegate.TakeLog().IsEmpty());
    CQZ_ContentRange rows;
    test.mView.GetRowRange(rows);
    EXPECT_TRUE(test.mView.GetSelection().IsEqual(QZ_TestRange({0, 0, 0}, {0, 0, 2})));
    EXPECT_TRUE(test.Offers(L"text"));
    const std::wstring html = test.Read(L"text/html");
    EXPECT_NE(std::wstring::npos, html.find(L"d")) << testing::PrintToString(html);

    test.Select(QZ_TestRange({0, 0, 0, 1, 0, 0}, {0, 0, 1, 1, 0, 1}));
    test.mView.CopyTableColumnsAsHTML();
    EXPECT_EQ(CQZ_VView::kHTMLMode | CQZ_VView::kTableColumnMode, test.mView.GetCopyState() & 0x30);
    const std::wstring columns = test.Read(L"text");
    EXPECT_NE(std::wstring::npos, columns.find(L"b")) << testing::PrintToString(columns);
    test.mView.CopyTableColumns();
    EXPECT_EQ(CQZ_VView::kTableColumnMode, test.mView.GetCopyState() & 0x30);
}

TEST(ViewCopyWindows, TheCopySettingsShapeTheData)
{
    {
        SCOPED_TRACE("ProduceAbsoluteURLsWhenCopying");
        for (const wchar_t* absolute : {L"TRUE", L"FALSE"}) {
            CQZ_TestSettingValue setting(kQZ_KeyProduceAbsoluteURLsWhenCopying, absolute);
            CQZ_CopyingView test(L"<p>a<img src=\"pic.gif\">b</p>");
            QZ_REQUIRE_COPYING(test);
            test.Select(QZ_TestRange({0, 0, 0}, {0, 0, 3}));
            test.mView.Copy();
            const std::wstring html = test.Read(L"text/html");
            const wchar_t* src = absolute[0] == L'T' ? L"C:/t/pic.gif\"" : L"\"pic.gif\"";
            EXPECT_NE(std::wstring::npos, html.find(src)) << testing::PrintToString(html);
        }
    }
    {
        SCOPED_TRACE("ProduceEmptyLinesAsParagraphDelimiters");
        for (const wchar_t* empty : {L"TRUE", L"FALSE"}) {
            CQZ_TestSettingValue setting(kQZ_KeyProduceEmptyLinesAsParagraphDelimiters, empty);
            CQZ_CopyingView test(L"<p>one</p><p>two</p>");
            QZ_REQUIRE_COPYING(test);
            test.Select(QZ_TestRange({0, 0, 0}, {0, 1, 3}));
            test.mView.Copy();
            EXPECT_EQ(empty[0] == L'T' ? L"one\r\n\r\ntwo" : L"one\r\ntwo", test.Read(L"text"));
        }
    }
    {
        SCOPED_TRACE("MaxLineWidthForASCII");
        for (const wchar_t* width : {L"10", L"80"}) {
            CQZ_TestSettingValue setting(kQZ_KeyMaxLineWidthForASCII, width);
            CQZ_CopyingView test(L"<p>aaaa bbbb cccc dddd</p>");
            QZ_REQUIRE_COPYING(test);
            test.Select(QZ_TestRange({0, 0, 0}, {0, 0, 19}));
            test.mView.Copy();
            EXPECT_EQ(width[0] == L'1' ? L"aaaa bbbb cccc\r\ndddd" : L"aaaa bbbb cccc dddd", test.Read(L"text"));
        }
    }
    {
        SCOPED_TRACE("LineWidthForASCIIRulers");
        for (const wchar_t* width : {L"20", L"0"}) {
            CQZ_TestSettingValue setting(kQZ_KeyLineWidthForASCIIRulers, width);
            CQZ_CopyingView test(L"<p>a</p><hr><p>b</p>");
            QZ_REQUIRE_COPYING(test);
            test.Select(QZ_TestRange({0, 0, 0}, {0, 2, 1}));
            test.mView.Copy();
            const std::wstring text = test.Read(L"text");
            const size_t expected = width[0] == L'0' ? 80 : 20;
            EXPECT_NE(std::wstring::npos, text.find(std::wstring(expected, L'-') + L"\r")) << testing::PrintToString(text);
            EXPECT_EQ(std::wstring::npos, text.find(std::wstring(expected + 1, L'-'))) << testing::PrintToString(text);
        }
    }
}
