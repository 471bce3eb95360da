// CQZ_VParsedFormats: the content parsed from each format text, kept as copies.
#include "QZ_VParsedFormats.h"

#include "QZ_Content_S_Block.h"

CQZ_VParsedFormats::~CQZ_VParsedFormats() = default;

const TQZ_ObjectArray<CQZ_Content>* CQZ_VParsedFormats::Find(const CQZ_String& format, const CQZ_String& base) const
{
    for (const std::unique_ptr<SFormat>& kept : mFormats)
        if (kept->mFormat == format && kept->mBase == base)
            return &kept->mContent;
    return nullptr;
}

void CQZ_VParsedFormats::Keep(const CQZ_String& format, const CQZ_String& base, CQZ_Content_S_Block& block,
                              int32_t first)
{
    if (static_cast<int32_t>(mFormats.size()) >= kMostFormats || Find(format, base))
        return;
    auto kept = std::make_unique<SFormat>();
    kept->mFormat = format;
    kept->mBase = base;
    for (int32_t i = first; i < block.GetChildCount(); ++i)
        kept->mContent.Add(block.GetChildAt(i)->Clone());
    mFormats.push_back(std::move(kept));
}
