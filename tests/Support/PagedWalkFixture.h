// A paged body whose elements break across pages, with positioned ones among them, and the ranges that walks over its pages are checked on.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "QZ_ContentRange.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayout.h"
#include "TableLayoutSupport.h"

// Groups of ten 20-point blocks that break across pages, a long paragraph between them, and a
// positioned block after every third group; wrapped, all of it inside one block, which then stops
// inside on every page (as a page's wrapper does in many documents).
inline CQZ_Content_S_Block* QZ_TestPagedWalkBody(bool wrapped = false)
{
    std::wstring words;
    for (int32_t i = 0; i < 400; ++i)
        words += L"word ";
    CQZ_Content_S_Block* root = QZ_TestBlock(kTypeBody);
    CQZ_Content_S_Block* body = wrapped ? QZ_TestBlock(kTypeDiv) : root;
    for (int32_t g = 0; g < 14; ++g) {
        CQZ_Content_S_Block* group = QZ_TestBlock(kTypeDiv);
        for (int32_t b = 0; b < 10; ++b)
            group->AppendChild(QZ_Styled(QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(L"x y")}), {{L"height", L"20pt"}}));
        group->RenumberChildren();
        body->AppendChild(group);
        if (g % 3 == 2)
            body->AppendChild(QZ_Styled(QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(L"p")}),
                                        {{L"position", L"absolute"}, {L"top", L"5pt"}, {L"left", L"5pt"}}));
        if (g == 6)
            body->AppendChild(QZ_TestParagraph(words.c_str()));
    }
    body->RenumberChildren();
    if (wrapped) {
        root->AppendChild(body);
        root->RenumberChildren();
    }
    return root;
}

// Lays the body out whole: a view as tall as any document, so that no page waits for the background.
inline CQZ_VLayout& QZ_TestLayOutWhole(CQZ_TestParsedLayout& test)
{
    test.mView.SetVisibleRect(CQZ_Rect(0, 0, 627, 1e6f));
    test.Run();
    return test.Layout();
}

// The block whose children the walk cases run over: the body, or the one block wrapping its content.
inline CQZ_Content_S_Block& QZ_TestPagedWalkHolder(CQZ_Content_S_Block& body, bool wrapped)
{
    return wrapped ? static_cast<CQZ_Content_S_Block&>(*body.GetChildAt(0)) : body;
}

// After the first character of the first (or last) paragraph inside the element.
inline CQZ_IntArray QZ_TestInnerCaret(CQZ_Content& element, bool last)
{
    CQZ_Content* inner = &element;
    while (!inner->IsParagraph() && inner->GetChildCount() > 0)
        inner = inner->GetChildAt(last ? inner->GetChildCount() - 1 : 0);
    CQZ_IntArray path;
    inner->GetPath(path);
    path.Append(1);
    return path;
}

// A case of the walks: its name and range.
struct SQZ_TestWalkRange
{
    std::string mName;
    CQZ_ContentRange mRange;
};

// For every element of the body: the caret before it, the element whole, the caret in its first and
// last child's text or at its end; in the long paragraph, carets every 97 characters; and ranges
// running from each element over the next three.
inline std::vector<SQZ_TestWalkRange> QZ_TestPagedWalkRanges(CQZ_Content_S_Block& body)
{
    std::vector<SQZ_TestWalkRange> ranges;
    auto add = [&ranges](std::string name, const CQZ_IntArray& start, const CQZ_IntArray& end) {
        ranges.push_back({std::move(name), CQZ_ContentRange::ConstructFromPaths(start, end)});
    };
    auto at = [](CQZ_Content* element, std::initializer_list<int32_t> more) {
        CQZ_IntArray path;
        element->GetPath(path);
        for (int32_t index : more)
            path.Append(index);
        return path;
    };
    const int32_t count = body.GetChildCount();
    for (int32_t i = 0; i < count; ++i) {
        CQZ_Content* element = body.GetChildAt(i);
        const std::string name = "element " + std::to_string(i);
        const CQZ_IntArray before = at(element, {});
        CQZ_IntArray after(before);
        after[after.GetSize() - 1] += 1;
        add(name + ", caret before it", before, before);
        add(name + ", whole", before, after);
        if (element->IsParagraph()) {
            const int32_t length = static_cast<CQZ_Content_S_Paragraph*>(element)->GetCharacterCount();
            for (int32_t offset = 0; offset <= length; offset += 97)
                add(name + ", caret at " + std::to_string(offset), at(element, {offset}), at(element, {offset}));
        } else {
            const CQZ_IntArray first = QZ_TestInnerCaret(*element, false);
            const CQZ_IntArray last = QZ_TestInnerCaret(*element, true);
            add(name + ", caret in its first text", first, first);
            add(name + ", caret in its last text", last, last);
            add(name + ", caret after its last child", at(element, {element->GetChildCount()}),
                at(element, {element->GetChildCount()}));
        }
        if (i + 3 < count)
            add(name + " to three further", before, at(body.GetChildAt(i + 3), {}));
    }
    return ranges;
}

// While it lives, no box of the layout is marked as holding its children in element order, so that
// walks pass every child through the child's own test; the marks come back when it goes.
class CQZ_TestPlainChildWalks
{
public:
    explicit CQZ_TestPlainChildWalks(CQZ_VLayout& layout)
    {
        for (int32_t i = 0; i < layout.GetPageCount(); ++i)
            Clear(layout.GetPage(i));
    }
    ~CQZ_TestPlainChildWalks()
    {
        for (CQZ_VFrame_S_Box* box : mMarked)
            box->SetBoxFlag(CQZ_VFrame_S_Box::kChildrenInOrder, true);
    }
    CQZ_TestPlainChildWalks(const CQZ_TestPlainChildWalks&) = delete;
    CQZ_TestPlainChildWalks& operator=(const CQZ_TestPlainChildWalks&) = delete;

    // The most children a marked box held.
    int32_t GetMostMarkedChildren() const
    {
        int32_t most = 0;
        for (const CQZ_VFrame_S_Box* box : mMarked)
            most = std::max(most, box->GetChildCount());
        return most;
    }

private:
    void Clear(CQZ_VFrame* frame)
    {
        if (!frame || !frame->IsBox())
            return;
        auto* box = static_cast<CQZ_VFrame_S_Box*>(frame);
        if (box->HasBoxFlag(CQZ_VFrame_S_Box::kChildrenInOrder)) {
            box->SetBoxFlag(CQZ_VFrame_S_Box::kChildrenInOrder, false);
            mMarked.push_back(box);
        }
        for (int32_t i = 0; i < box->GetChildCount(); ++i)
            Clear(box->GetChild(i));
    }

    std::vector<CQZ_VFrame_S_Box*> mMarked;
};
