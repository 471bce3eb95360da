// CQZ_TestTextFrame and CQZ_TestRecordingDrawing: a paragraph laid out alone in a text frame with fixed glyphs, and a drawing context that records lines and texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ContentTestTree.h"
#include "FrameTestSupport.h"
#include "QZ_Attribute.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentTypes.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"

// At 12 points a character is 6 wide and a blank 3; a line of plain text is 12 high, ascent 9,
// descent 3, so its baseline lies at 9.
class CQZ_TestTextFrame : public CQZ_TestLayoutContext
{
public:
    CQZ_VFrame_S_Text& LayOut(CQZ_Content_S_Paragraph* paragraph, float width, float height = 1000)
    {
        return LayOutIn(nullptr, paragraph, width, height);
    }
    // With a parent, the text frame is its child and the parent owns it.
    CQZ_VFrame_S_Text& LayOutIn(CQZ_VFrame_S_Box* parent, CQZ_Content_S_Paragraph* paragraph, float width,
                                float height = 1000)
    {
        mOwner.reset();
        mBody.reset(QZ_TestBlock(kTypeBody, {paragraph}));
        mParagraph = paragraph;
        mFrame = QZ_FrameOn(new CQZ_VFrame_S_Text, paragraph);
        mOwner.reset(mFrame);
        if (parent) {
            mOwner.release();
            parent->AppendChild(mFrame);
            mOwner.reset(parent);
        }
        // As the parent box does before laying a child out; the sizes are the test's own.
        mFrame->SetAvailableSize(CQZ_Point(width, height));
        mFrame->ComputeSize(mContext);
        mFrame->SetAvailableContentSize(CQZ_Point(width, height));
        while (mContext.GetCursorDepth() > 0)
            mContext.PopElement();
        mContext.PushElement(paragraph);
        mPass.mLayoutContext = &mContext;
        mLaidOut = mFrame->Layout(mPass);
        return *mFrame;
    }
    CQZ_VFrame_S_Text& LayOut(const wchar_t* text, float width, CQZ_TestDeclarations style = {})
    {
        return LayOut(QZ_Styled(QZ_TestParagraph(text), style), width);
    }
    // A run of the type over [start, end) with the declarations in its own style; the paragraph owns it.
    static CQZ_Attribute* AddRun(CQZ_Content_S_Paragraph* paragraph, int32_t type, int32_t start, int32_t end,
                                 CQZ_TestDeclarations style = {})
    {
        CQZ_Attribute* run = QZ_CreateAttribute(type);
        run->SetBounds(start, end);
        QZ_AddDeclarations(run->EditElementStyle(), style);
        paragraph->AppendAttribute(run);
        paragraph->InvalidateRuns();
        return run;
    }
    CQZ_VLine& Line(int32_t index) const { return *mFrame->GetLines().GetAt(index); }
    int32_t LineCount() const { return mFrame->GetLines().GetSize(); }

    std::unique_ptr<CQZ_Content> mBody;
    CQZ_Content_S_Paragraph* mParagraph = nullptr;
    std::unique_ptr<CQZ_VFrame> mOwner;
    CQZ_VFrame_S_Text* mFrame = nullptr;
    CQZ_VLayoutPass mPass;
    bool mLaidOut = false;
};

// Records every line and text the passes draw, in the walk's coordinates (the origin added);
// fills and frames still reach the device.
class CQZ_TestRecordingDrawing : public CQZ_VFrameContext_S_Drawing
{
public:
    struct Item
    {
        std::string mKind; // "line", "text" or "marks"
        float mX1 = 0.0f;
        float mY1 = 0.0f;
        float mX2 = 0.0f;
        float mY2 = 0.0f;
        int32_t mStyle = 0;
        float mWidth = 0.0f;
        uint32_t mColor = 0;
        std::wstring mText;
        float mSpacing = 0.0f;
    };

    CQZ_TestRecordingDrawing(CQZ_DocumentContext* documentContext, HDC__* dc)
        : CQZ_VFrameContext_S_Drawing(documentContext, dc)
    {
    }

    void DrawLine(float x1, float y1, float x2, float y2, const CQZ_Color* color, int32_t lineStyle,
                  float lineWidth) override
    {
        Item item;
        item.mKind = "line";
        item.mX1 = x1 + GetOrigin().GetX();
        item.mY1 = y1 + GetOrigin().GetY();
        item.mX2 = x2 + GetOrigin().GetX();
        item.mY2 = y2 + GetOrigin().GetY();
        item.mStyle = lineStyle;
        item.mWidth = lineWidth;
        item.mColor = ToDeviceColor(color);
        mItems.push_back(item);
    }
    void DrawTextSimple(float x, float y, const wchar_t* text, int32_t length, const CQZ_Color* color,
                        float extraSpacing, bool) override
    {
        mItems.push_back(TextItem("marks", x, y, text, length, color));
        mItems.back().mSpacing = extraSpacing;
    }
    void DrawTextWithAdvances(const float*, int32_t, int32_t count, float x, float y, const wchar_t* text,
                              const CQZ_Color* color) override
    {
        mItems.push_back(TextItem("text", x, y, text, count, color));
    }

    std::vector<Item> Of(const std::string& kind) const
    {
        std::vector<Item> items;
        for (const Item& item : mItems)
            if (item.mKind == kind)
                items.push_back(item);
        return items;
    }

    std::vector<Item> mItems;

private:
    Item TextItem(const char* kind, float x, float y, const wchar_t* text, int32_t length, const CQZ_Color* color)
    {
        Item item;
        item.mKind = kind;
        item.mX1 = x + GetOrigin().GetX();
        item.mY1 = y + GetOrigin().GetY();
        item.mText.assign(text, static_cast<size_t>(length));
        item.mColor = ToDeviceColor(color);
        return item;
    }
};
