// Helpers of the frame layout tests: styled elements, frames on them and a layout context with fixed glyphs.
#pragma once

#include <initializer_list>
#include <type_traits>
#include <utility>

#include "ContentTestTree.h"
#include "QZ_Attribute.h"
#include "QZ_CSSParser.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_DocumentContext.h"
#include "QZ_UIDelegate.h"
#include "QZ_VFrame.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"
#include "TestFixedGlyphs.h"

using CQZ_TestDeclarations = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>;

// The declarations, their values read as CSS text, added to a style of an element or a frame.
template <typename Style>
void QZ_AddDeclarations(Style& style, CQZ_TestDeclarations declarations)
{
    CQZ_CSSParser parser;
    for (const auto& declaration : declarations) {
        CQZ_CSSProperty* property = QZ_CreateCSSProperty(declaration.first, CQZ_URL());
        parser.ParsePropertyValue(declaration.second, *property);
        style.AddProperty(property);
    }
}

// The element or run with the declarations added to its own style.
template <typename T>
T* QZ_Styled(T* element, CQZ_TestDeclarations declarations)
{
    if constexpr (std::is_base_of_v<CQZ_Attribute, T>)
        QZ_AddDeclarations(element->EditElementStyle(), declarations);
    else
        QZ_AddDeclarations(element->GetElementStyle(), declarations);
    element->InvalidateStyle();
    return element;
}

// A frame showing the element, with its rectangle.
template <typename T>
T* QZ_FrameOn(T* frame, CQZ_Content* element, const CQZ_Rect& rect = CQZ_Rect())
{
    frame->SetContent(element);
    frame->SetRect(rect);
    return frame;
}

// A body of `groups` groups of ten blocks, each block 20 points high.
inline CQZ_Content_S_Block* QZ_TestGroupedBody(int32_t groups)
{
    CQZ_Content_S_Block* body = QZ_TestBlock(kTypeBody);
    for (int32_t g = 0; g < groups; ++g) {
        CQZ_Content_S_Block* group = QZ_TestBlock(kTypeDiv);
        for (int32_t b = 0; b < 10; ++b)
            group->AppendChild(QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"height", L"20pt"}}));
        group->RenumberChildren();
        body->AppendChild(group);
    }
    body->RenumberChildren();
    return body;
}

// The first text frame of the root's content at or below the frame (a running header's text is
// content of its own).
inline const CQZ_VFrame* QZ_FirstTextOf(const CQZ_VFrame& frame, const CQZ_Content* root)
{
    if (frame.IsText()) {
        const CQZ_Content* content = frame.GetContent();
        while (content && content != root)
            content = content->GetParent();
        return content ? &frame : nullptr;
    }
    if (!frame.IsBox())
        return nullptr;
    const auto& box = static_cast<const CQZ_VFrame_S_Box&>(frame);
    for (int32_t i = 0; i < box.GetChildCount(); ++i)
        if (const CQZ_VFrame* found = QZ_FirstTextOf(*box.GetChild(i), root))
            return found;
    return nullptr;
}

// A layout context on a document context whose delegate keeps the last message; the layout
// options are all clear, so each test sets those it is about.
class CQZ_TestLayoutContext
{
public:
    CQZ_TestLayoutContext() : mDocumentContext(nullptr, &mDelegate), mContext(&mDocumentContext)
    {
        mContext.SetLayoutOptionFlags(0);
    }

    CQZ_TestFixedGlyphs mGlyphs;
    CQZ_UIDelegate mDelegate;
    CQZ_DocumentContext mDocumentContext;
    CQZ_VFrameContext_S_Layout mContext;
};

// Lays the paragraph out alone in the text frame, `width` points wide; answers the first frame of
// an object in its lines, or null.
inline CQZ_VFrame* QZ_LayOutFindObject(CQZ_VFrame_S_Text& text, CQZ_Content_S_Paragraph* paragraph,
                                       CQZ_VFrameContext_S_Layout& context, float width)
{
    text.SetAvailableSize(CQZ_Point(width, 1000));
    text.ComputeSize(context);
    text.SetAvailableContentSize(CQZ_Point(width, 1000));
    context.PushElement(paragraph);
    CQZ_VLayoutPass pass;
    pass.mLayoutContext = &context;
    EXPECT_TRUE(text.Layout(pass));
    context.PopElement();
    for (int32_t l = 0; l < text.GetLines().GetSize(); ++l) {
        const CQZ_VLine& line = *text.GetLines().GetAt(l);
        for (int32_t r = 0; r < line.GetRunCount(); ++r)
            if (CQZ_VFrame* object = line.GetRun(r)->GetObject())
                return object;
    }
    return nullptr;
}
