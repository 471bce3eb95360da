// The small block kinds: address, quotation, caption, credit, marquee, preformatted, note, division, figure and the rest.
#pragma once

#include <cstdint>

#include "QZ_BlockKind.h"

class CQZ_Content_S_Block_S_Address : public TQZ_BlockKind<CQZ_Content_S_Block_S_Address, 2>
{
public:
    bool CanContain(int32_t type) override;
};

class CQZ_Content_S_Block_S_Blockquote : public TQZ_BlockKind<CQZ_Content_S_Block_S_Blockquote, 5>
{
};

class CQZ_Content_S_Block_S_Caption : public TQZ_BlockKind<CQZ_Content_S_Block_S_Caption, 6>
{
};

class CQZ_Content_S_Block_S_Credit : public TQZ_BlockKind<CQZ_Content_S_Block_S_Credit, 7>
{
};

class CQZ_Content_S_Block_S_Marquee : public TQZ_BlockKind<CQZ_Content_S_Block_S_Marquee, 9>
{
};

// Holds paragraphs only; its width attribute counts in em.
class CQZ_Content_S_Block_S_Preformatted : public TQZ_BlockKind<CQZ_Content_S_Block_S_Preformatted, 10>
{
public:
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    bool CanContain(int32_t type) override;
};

class CQZ_Content_S_Block_S_Note : public TQZ_BlockKind<CQZ_Content_S_Block_S_Note, 18>
{
};

// Named after what generated it; its text-align goes out as an attribute.
class CQZ_Content_S_Block_S_Div : public TQZ_BlockKind<CQZ_Content_S_Block_S_Div, 20>
{
public:
    const wchar_t* GetDisplayName() override;
    void AddExportAttributes(CQZ_ExportContext& context, CQZ_HTMLTag& tag) override;
};

class CQZ_Content_S_Block_S_Plain : public TQZ_BlockKind<CQZ_Content_S_Block_S_Plain, 22>
{
};

class CQZ_Content_S_Block_S_Listing : public TQZ_BlockKind<CQZ_Content_S_Block_S_Listing, 23>
{
};

class CQZ_Content_S_Block_S_Xmp : public TQZ_BlockKind<CQZ_Content_S_Block_S_Xmp, 30>
{
};

class CQZ_Content_S_Block_S_Center : public TQZ_BlockKind<CQZ_Content_S_Block_S_Center, 33>
{
};
