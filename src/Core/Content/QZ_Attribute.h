// CQZ_Attribute and its kinds: formatting runs over a stretch of one paragraph's characters.
#pragma once

#include <cstdint>

#include "QZ_CSSElementStyle.h"
#include "QZ_FollowedEnds.h"
#include "QZ_Object.h"
#include "QZ_SharedRunStyle.h"
#include "QZ_SharedTag.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_String.h"

class CQZ_Content_S_Paragraph;
class CQZ_ContentNotification;
class CQZ_ContentRange;
class CQZ_IntArray;
class CQZ_CSSComputedStyle;
class CQZ_CSSSelector;
class CQZ_ExportContext;
class CQZ_HTMLTag;
class CQZ_SharedRunStyleTable;
class CQZ_SharedTagTable;
class CQZ_ICFWriter;
class CQZ_ParserMessages;
struct SQZ_AttributeConversion;
class CQZ_VFrameContext;

class CQZ_Attribute;

// A new run of a type code with no tag object, start and end 0, not open; a code outside the
// table makes a generic run of that code.
CQZ_Attribute* QZ_CreateAttribute(int32_t type);

// One row of the attribute kind table.
struct SQZ_AttributeKindRow
{
    int32_t type;
    const wchar_t* tagName;
    const wchar_t* displayName;
};

int32_t QZ_GetAttributeKindCount();
const SQZ_AttributeKindRow& QZ_GetAttributeKindAt(int32_t index);
// The row of a type code, or null.
const SQZ_AttributeKindRow* QZ_FindAttributeKind(int32_t type);

// A run covers start to end - 1; start equal to end is an empty run. The paragraph owns its runs,
// shifts them as text changes and writes their tags around the text. Runs come from the small-block
// pool, as a parse makes one for every inline tag.
class CQZ_Attribute : public CQZ_CloneableExportable, public CQZ_PoolAllocated
{
public:
    enum Type : int32_t
    {
        kTypeLink = 1,
        kTypeBold = 5,
        kTypeFontSize = 13,
        kTypeFont = 14,
        kTypeHidden = 15,
        kTypeOverline = 20,
        kTypeStrikethrough = 23,
        kTypeUnderline = 32,
        kTypeBox = 33,
        kTypeBlink = 34,
        kTypeSpan = 35,
        kTypeBackground = 36,
    };

    CQZ_Attribute();
    CQZ_Attribute(const CQZ_Attribute& other);
    CQZ_Attribute& operator=(const CQZ_Attribute&) = delete;

    // The virtual operations, in slot order.
    ~CQZ_Attribute() override;
    CQZ_Attribute* Clone() const override;
    virtual int32_t GetType() const;
    virtual const wchar_t* GetDefaultTagName() const;
    virtual const wchar_t* GetDisplayName();
    virtual void ImportAttributes(CQZ_ParserMessages& messages);
    virtual bool CanMergeWith(const CQZ_Attribute& other) const;
    virtual void InvalidateStyle();
    virtual void UpdateState(const CQZ_CSSSelector& selector, CQZ_VFrameContext& context);
    virtual void AddStateStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector& selector, CQZ_VFrameContext& context);
    virtual void Notify(CQZ_ContentNotification& notification);
    virtual bool ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value);
    virtual void ExportICFBegin(CQZ_ICFWriter& writer);
    virtual void ExportICFEnd(CQZ_ICFWriter& writer);

    // The marks a run sets on the run style the paragraph builds.
    static constexpr uint8_t kRunMarkLink = 0x01;
    static constexpr uint8_t kRunMarkVariable = 0x02;

    const CQZ_CSSElementStyle& GetElementStyle() const { return mStyle.Get(); }
    // The style to change, the run's own: one that other runs hold too is copied first.
    CQZ_CSSElementStyle& EditElementStyle() { return mStyle.Edit(); }
    // The run's step of a selector path; null when its selector is empty.
    CQZ_CSSSimpleSelector* GetPathStep() const { return mStyle.GetPathStep(); }
    bool SharesStyleWith(const CQZ_Attribute& other) const { return mStyle.IsSharedWith(other.mStyle); }
    // False while the run answers the empty style of a run never given one.
    bool HasElementStyle() const { return mStyle.Has(); }
    // The element style follows the tag object.
    void ApplyTag();
    // Appends the run's cascaded style, for the paragraph's selector path, to a run style.
    void ComputeRunStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector& selector, CQZ_VFrameContext& context);
    // A link parsed with an id holds the style of its spelling without it (a page's heading anchors
    // are links spelt alike but for their ids, each a style of its own otherwise): where its step is
    // read, the id comes from the tag. Writes the step with the tag's id into `out` when the step
    // leaves it out; false when the step is the run's whole selector.
    bool WriteTagID(const CQZ_CSSSimpleSelector& step, CQZ_CSSSimpleSelector& out) const;

    CQZ_HTMLTag& GetTag();
    bool HasTag() const { return mTag.Get() != nullptr; }
    const CQZ_HTMLTag* GetTagObject() const { return mTag.Get(); }
    // Stores a tag object the run did not have.
    void AttachTag(CQZ_HTMLTag* tag);
    void AttachTag(CQZ_SharedTag tag);
    // Holds the table's equal tag instead of its own when one is kept; true when the tag held now
    // was kept before.
    bool ShareTag(CQZ_SharedTagTable& table);
    // Holds the table's equal style instead of its own when it has no declarations.
    void ShareStyle(CQZ_SharedRunStyleTable& table);
    // Takes the tag the parser read for this new run: its presentational attributes become
    // declarations, and tag and style are exchanged for the parse's kept ones (the tables the
    // messages name, where they name them).
    void TakeParsedTag(CQZ_SharedTag tag, CQZ_ParserMessages& parser);

    int32_t GetStart() const { return mStart; }
    int32_t GetEnd() const { return mEnd >= 0 ? mEnd : CQZ_FollowedEnds::At(~mEnd); }
    void SetBounds(int32_t start, int32_t end);
    bool IsEmpty() const { return GetStart() == GetEnd(); }
    // While the parser appends, an open run at the paragraph's end shares its list's end (by its
    // number) instead of being moved for each character; any change of its bounds or of its open
    // mark takes that end over as its own first.
    void FollowEnd(int32_t number) { mEnd = ~number; }
    void StopFollowing();
    // Made by the parser and still receiving text; the mark outlives the parse of its paragraph, so
    // that the next paragraph carries the run on.
    bool IsOpen() const { return mOpen != 0; }
    void SetOpen(bool on);

    bool Contains(const CQZ_Attribute& other) const;
    bool HasFormatting() const;
    bool IsVariable() const;
    // A variable does not grow when text is typed at its edges.
    bool HasFixedEdges() const { return IsVariable(); }
    // A span that marks a word spelling ignores; the mark is its tag's "ignored-word" attribute.
    bool IsIgnoredWord() const;
    void SetIgnoredWord(bool on);
    // The run's "class" attribute, or null.
    const wchar_t* GetClassName() const;

    // Shifting as characters come and go; the delete and cut answer whether to remove the run.
    void ShiftForInsert(int32_t position, bool extend);
    void ExtendOpenAtEnd(int32_t position);
    bool ShiftForDelete(int32_t position);
    bool TruncateAt(int32_t position);

    void ExportStartTag(CQZ_ExportContext& context);
    void ExportEndTag(CQZ_ExportContext& context);
    // An empty run is written only when its tag carries something (a named anchor, a span with an
    // id or a style): its start and end tag together, at its place.
    void ExportStartTagAt(int32_t position, CQZ_ExportContext& context);
    void ExportEndTagAt(int32_t position, CQZ_ExportContext& context);
    bool IsWrittenWhenEmpty() const;
    void ExportICFBeginAt(int32_t position, CQZ_ICFWriter& writer);
    void ExportICFEndAt(int32_t position, CQZ_ICFWriter& writer);

    // The current paragraph's path with the start, to the same path with the end.
    void GetRange(CQZ_Content_S_Paragraph& paragraph, CQZ_ContentRange& range) const;
    // The same from the paragraph's path, where the caller holds it already.
    void GetRange(const CQZ_IntArray& paragraphPath, CQZ_ContentRange& range) const;
    // The run's characters.
    CQZ_String GetText(const CQZ_Content_S_Paragraph& paragraph) const;

protected:
    static constexpr const wchar_t* kAttributeDisplayName = L"Attribute";
    static constexpr int32_t kICFRunPassMask = 253;

    const wchar_t* GetAttributeText(const wchar_t* name) const;
    bool HasNonEmptyAttribute(const wchar_t* name) const;
    // A copy of the text, for a reader that passes it on (CQZ_HTMLTag::CopyAttributeText).
    bool CopyAttributeText(const wchar_t* name, CQZ_String& text) const;
    // Marks a kind keeps for itself, beside the style's address (a link's state): a copy starts
    // without them.
    static constexpr uint32_t kKindBitCount = CQZ_SharedRunStyle::kHolderBitCount;
    uint32_t GetKindBits() const { return mStyle.GetHolderBits(); }
    void SetKindBits(uint32_t bits) { mStyle.SetHolderBits(bits); }
    // The run's own declarations, then what the document's sheet and the default sheet give the
    // path, reversed so that what came first is found first from the end.
    static void CascadeRun(CQZ_CSSComputedStyle& style, const CQZ_CSSPropertyList& declarations,
                           const CQZ_CSSSelector& path, CQZ_VFrameContext& context);

private:
    void ImportConversion(const SQZ_AttributeConversion& conversion, bool convert);
    void ImportBareKeyword(bool convert);
    void AddConverted(const wchar_t* propertyName, const CQZ_String& value);
    bool GrowsAtEdge(bool extend) const;
    void Grow();

    // Copies of the run hold the same tag and style until one changes it. A page holds runs by
    // the ten thousand, in 32-byte blocks: the open mark shares the start's word, and the end
    // holds a followed end's number (complemented, so negative) while it follows one.
    CQZ_SharedTag mTag;
    CQZ_SharedRunStyle mStyle;
    int32_t mStart : 31;
    uint32_t mOpen : 1;
    int32_t mEnd;
};

// The kinds whose tag name and display name are their rows of the kind table.
class CQZ_Attribute_S_Bold : public CQZ_Attribute
{
public:
    CQZ_Attribute_S_Bold* Clone() const override { return new CQZ_Attribute_S_Bold(*this); }
    int32_t GetType() const override { return kTypeBold; }
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
    void ExportICFEnd(CQZ_ICFWriter& writer) override;
    virtual void WriteICFBoldBegin(CQZ_ICFWriter& writer);
    virtual void WriteICFBoldEnd(CQZ_ICFWriter& writer);
};

class CQZ_Attribute_S_FontSize : public CQZ_Attribute
{
public:
    CQZ_Attribute_S_FontSize* Clone() const override { return new CQZ_Attribute_S_FontSize(*this); }
    int32_t GetType() const override { return kTypeFontSize; }
};

class CQZ_Attribute_S_Font : public CQZ_Attribute
{
public:
    CQZ_Attribute_S_Font* Clone() const override { return new CQZ_Attribute_S_Font(*this); }
    int32_t GetType() const override { return kTypeFont; }
};

class CQZ_Attribute_S_Hidden : public CQZ_Attribute
{
public:
    CQZ_Attribute_S_Hidden* Clone() const override { return new CQZ_Attribute_S_Hidden(*this); }
    int32_t GetType() const override { return kTypeHidden; }
};

class CQZ_Attribute_S_Overline : public CQZ_Attribute
{
public:
    CQZ_Attribute_S_Overline* Clone() const override { return new CQZ_Attribute_S_Overline(*this); }
    int32_t GetType() const override { return kTypeOverline; }
};

class CQZ_Attribute_S_Strikethrough : public CQZ_Attribute
{
public:
    CQZ_Attribute_S_Strikethrough* Clone() const override { return new CQZ_Attribute_S_Strikethrough(*this); }
    int32_t GetType() const override { return kTypeStrikethrough; }
};

class CQZ_Attribute_S_Underline : public CQZ_Attribute
{
public:
    CQZ_Attribute_S_Underline* Clone() const override { return new CQZ_Attribute_S_Underline(*this); }
    int32_t GetType() const override { return kTypeUnderline; }
};

class CQZ_Attribute_S_Box : public CQZ_Attribute
{
public:
    CQZ_Attribute_S_Box* Clone() const override { return new CQZ_Attribute_S_Box(*this); }
    int32_t GetType() const override { return kTypeBox; }
};

class CQZ_Attribute_S_Blink : public CQZ_Attribute
{
public:
    CQZ_Attribute_S_Blink* Clone() const override { return new CQZ_Attribute_S_Blink(*this); }
    int32_t GetType() const override { return kTypeBlink; }
};

class CQZ_Attribute_S_Background : public CQZ_Attribute
{
public:
    CQZ_Attribute_S_Background* Clone() const override { return new CQZ_Attribute_S_Background(*this); }
    int32_t GetType() const override { return kTypeBackground; }
};

class CQZ_Attribute_S_Span : public CQZ_Attribute
{
public:
    CQZ_Attribute_S_Span* Clone() const override { return new CQZ_Attribute_S_Span(*this); }
    int32_t GetType() const override { return kTypeSpan; }
    const wchar_t* GetDisplayName() override;
    void AddStateStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector& selector, CQZ_VFrameContext& context) override;
};

// Any inline tag kept as formatting: answers its tag's name. Its kinds answer their code: a class
// for each code a parse makes, so that the run keeps none, and one that keeps a code beyond them.
class CQZ_Attribute_S_Generic : public CQZ_Attribute
{
public:
    const wchar_t* GetDefaultTagName() const override;
};

template <int32_t kCode>
class TQZ_Attribute_S_Coded : public CQZ_Attribute_S_Generic
{
public:
    TQZ_Attribute_S_Coded* Clone() const override { return new TQZ_Attribute_S_Coded(*this); }
    int32_t GetType() const override { return kCode; }

    static CQZ_Attribute* Create() { return new TQZ_Attribute_S_Coded; }
};

class CQZ_Attribute_S_StoredCode : public CQZ_Attribute_S_Generic
{
public:
    explicit CQZ_Attribute_S_StoredCode(int32_t type) : mType(type) {}

    CQZ_Attribute_S_StoredCode* Clone() const override { return new CQZ_Attribute_S_StoredCode(*this); }
    int32_t GetType() const override { return mType; }

private:
    int32_t mType;
};
