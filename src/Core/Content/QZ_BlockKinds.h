// The small block kinds: address, quotation, caption, credit, marquee, preformatted, note, division, figure and the rest.
#pragma once

#include <cstdint>

#include "QZ_BlockKind.h"

class CQZ_Content_S_Block_S_Address : public TQZ_BlockKind<CQZ_Content_S_Block_S_Address, kTypeAddress>
{
public:
    bool CanContain(int32_t type) override;
};

class CQZ_Content_S_Block_S_Blockquote : public TQZ_BlockKind<CQZ_Content_S_Block_S_Blockquote, kTypeBlockquote>
{
};

class CQZ_Content_S_Block_S_Caption : public TQZ_BlockKind<CQZ_Content_S_Block_S_Caption, kTypeCaption>
{
};

class CQZ_Content_S_Block_S_Credit : public TQZ_BlockKind<CQZ_Content_S_Block_S_Credit, kTypeCredit>
{
};

class CQZ_Content_S_Block_S_Marquee : public TQZ_BlockKind<CQZ_Content_S_Block_S_Marquee, kTypeMarquee>
{
};

// Holds paragraphs only; its width attribute counts in em.
class CQZ_Content_S_Block_S_Preformatted : public TQZ_BlockKind<CQZ_Content_S_Block_S_Preformatted, kTypePreformatted>
{
public:
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    bool CanContain(int32_t type) override;
};

class CQZ_Content_S_Block_S_Note : public TQZ_BlockKind<CQZ_Content_S_Block_S_Note, kTypeNote>
{
};

// Named after what generated it; its text-align goes out as an attribute.
class CQZ_Content_S_Block_S_Div : public TQZ_BlockKind<CQZ_Content_S_Block_S_Div, kTypeDiv>
{
public:
    const wchar_t* GetDisplayName() override;
    void AddExportAttributes(CQZ_ExportContext& context, CQZ_HTMLTag& tag) override;
};

// Reading takes everything after its start tag as its text, end tags included: it has none, and
// nothing is written after it.
class CQZ_Content_S_Block_S_Plain : public TQZ_BlockKind<CQZ_Content_S_Block_S_Plain, kTypePlain>
{
public:
    void ExportEndTag(CQZ_ExportContext& context) override;
};

class CQZ_Content_S_Block_S_Listing : public TQZ_BlockKind<CQZ_Content_S_Block_S_Listing, kTypeListing>
{
};

class CQZ_Content_S_Block_S_Xmp : public TQZ_BlockKind<CQZ_Content_S_Block_S_Xmp, kTypeXmp>
{
};

class CQZ_Content_S_Block_S_Center : public TQZ_BlockKind<CQZ_Content_S_Block_S_Center, kTypeCenter>
{
};
