// CQZ_ContentToken: one token of the content stream that the walker gives: a character or a tag.
#pragma once

#include <cstdint>

#include "QZ_String.h"

// A tag token names its element's tag instead of owning a copy: nothing reads a token's attributes,
// and a copy would allocate for every tag in a search's inner loop.
struct CQZ_ContentToken
{
    enum Kind : int32_t
    {
        kNone = 0,
        kCharacter = 1,
        kTag = 2,
    };
    // Tag flags; both clear is a start tag.
    static constexpr uint8_t kEndTag = 0x01;
    static constexpr uint8_t kEmptyElement = 0x02;

    void SetStartTag(const CQZ_String& name) { SetTag(name, 0); }
    void SetEndTag(const CQZ_String& name) { SetTag(name, kEndTag); }
    // A tag that stands for a whole inline element.
    void SetEmptyElement(const CQZ_String& name) { SetTag(name, kEmptyElement); }
    void SetCharacter(uint16_t character)
    {
        mKind = kCharacter;
        mTagFlags = 0;
        mCharacter = character;
    }

    bool IsCharacter() const { return mKind == kCharacter; }
    bool IsTag() const { return mKind == kTag; }
    bool IsStartTag() const { return mKind == kTag && mTagFlags == 0; }
    bool IsEndTag() const { return mKind == kTag && (mTagFlags & kEndTag) != 0; }
    bool IsEmptyElement() const { return mKind == kTag && (mTagFlags & kEmptyElement) != 0; }
    const CQZ_String& GetTagName() const { return *moTagName; }

    int32_t mKind = kNone;
    const CQZ_String* moTagName = nullptr;
    uint8_t mTagFlags = 0;
    uint16_t mCharacter = 0;

private:
    void SetTag(const CQZ_String& name, uint8_t flags)
    {
        mKind = kTag;
        moTagName = &name;
        mTagFlags = flags;
    }
};
