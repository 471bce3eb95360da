// A parsed page laid out with fixed glyphs, and the frames of its tables, for the table and column layout tests.
#pragma once

#include <memory>

#include "FrameTestSupport.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_ContentTypes.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_Parser.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayout.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VView.h"
#include "TestRecordingDelegate.h"

// A table of empty cells, numbered; cells take spans and styles before it is laid out.
inline CQZ_Content_S_Block_S_Table* QZ_TestEmptyTable(int32_t rows, int32_t columns)
{
    auto* table = static_cast<CQZ_Content_S_Block_S_Table*>(QZ_CreateContent(kTypeTable));
    for (int32_t r = 0; r < rows; ++r) {
        CQZ_Content_S_Block* row = QZ_TestBlock(kTypeTableRow);
        for (int32_t c = 0; c < columns; ++c)
            row->AppendChild(QZ_TestBlock(kTypeTableCell));
        row->RenumberChildren();
        table->AppendChild(row);
    }
    table->RenumberChildren();
    return table;
}

// Puts a block of the given height into the cell, so that its content is that high.
inline void QZ_TestFillCell(CQZ_Content_S_Block_S_Table& table, int32_t row, int32_t column, const wchar_t* height)
{
    CQZ_Content_S_Block_S_TableCell* cell = table.GetCell(row, column);
    cell->AppendChild(QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"height", height}}));
    cell->RenumberChildren();
}

// A page laid out into a view `width` points wide (pages of 612 by 792 points when paged): parsed
// from HTML, or a body built by the test, which the layout then owns.
class CQZ_TestParsedLayout
{
public:
    explicit CQZ_TestParsedLayout(const wchar_t* html, uint8_t settings = 0, float width = 612.0f)
        : mEditor(&mDelegate), mDocumentContext(nullptr, &mDelegate)
    {
        CQZ_Parser parser;
        parser.ParseText(html, mDocument);
        Open(mDocument.GetContentAt(0), settings, width);
    }
    explicit CQZ_TestParsedLayout(CQZ_Content_S_Block* body, uint8_t settings = 0, float width = 612.0f)
        : mEditor(&mDelegate), mBody(body), mDocumentContext(nullptr, &mDelegate)
    {
        Open(body, settings, width);
    }

    CQZ_VLayout& Layout() { return *mPane->GetLayout(); }
    void Run(int32_t code = CQZ_LayoutUpdate::kFullLayout)
    {
        mUpdate = CQZ_LayoutUpdate();
        mUpdate.SetCode(code);
        mUpdate.SetDocumentContext(&mDocumentContext);
        Layout().Update(mUpdate);
    }
    // The n-th frame of the kind in document order over all pages, or null.
    CQZ_VFrame* Find(int32_t kind, int32_t n = 0)
    {
        for (int32_t p = 0; p < Layout().GetPageCount(); ++p)
            if (CQZ_VFrame* found = FindIn(Layout().GetPage(p), kind, n))
                return found;
        return nullptr;
    }
    template <typename T>
    T& Get(int32_t n = 0)
    {
        CQZ_VFrame* frame = Find(T::kKind, n);
        EXPECT_NE(nullptr, frame) << "no frame of kind " << T::kKind << " number " << n;
        return *static_cast<T*>(frame);
    }

    CQZ_TestFixedGlyphs mGlyphs;
    CQZ_RecordingDelegate mDelegate;
    CQZ_VEditor_S_Document mEditor;
    CQZ_HTMLDocument mDocument;
    std::unique_ptr<CQZ_Content_S_Block> mBody;
    CQZ_DocumentContext mDocumentContext;
    // For the frames' style queries outside a layout.
    CQZ_VFrameContext_S_Layout mContext{&mDocumentContext};
    CQZ_VView mView;
    std::unique_ptr<CQZ_VPane_S_Body> mPane;
    CQZ_LayoutUpdate mUpdate;

private:
    void Open(CQZ_Content* root, uint8_t settings, float width)
    {
        mDocumentContext.SetDocument(&mDocument);
        mEditor.SetViewSettings(settings);
        mView.SetVisibleRect(CQZ_Rect(0, 0, width + 15.0f, 807));
        mPane.reset(new CQZ_VPane_S_Body(&mEditor, root, &mView));
        Layout().SetViewSize(CQZ_Point(width + 15.0f, 807));
    }
    static CQZ_VFrame* FindIn(CQZ_VFrame* frame, int32_t kind, int32_t& n)
    {
        if (frame->GetKind() == kind && n-- == 0)
            return frame;
        if (!frame->IsBox())
            return nullptr;
        auto* box = static_cast<CQZ_VFrame_S_Box*>(frame);
        for (int32_t i = 0; i < box->GetChildCount(); ++i)
            if (CQZ_VFrame* found = FindIn(box->GetChild(i), kind, n))
                return found;
        return nullptr;
    }
};
