// CQZ_NarrowString: the 8-bit copy of a wide text that narrow Windows calls and outside libraries need.
#pragma once

#include <cstdint>

class CQZ_String;

// Owns one zero-terminated 8-bit text; the text pointer is never null.
class CQZ_NarrowString
{
public:
    CQZ_NarrowString();
    explicit CQZ_NarrowString(const wchar_t* text);
    explicit CQZ_NarrowString(const CQZ_String& text);
    CQZ_NarrowString(CQZ_NarrowString&& other) noexcept;
    CQZ_NarrowString& operator=(CQZ_NarrowString&& other) noexcept;
    CQZ_NarrowString(const CQZ_NarrowString&) = delete;
    CQZ_NarrowString& operator=(const CQZ_NarrowString&) = delete;
    ~CQZ_NarrowString();

    // One byte per code unit, its low 8 bits: only for the libraries that take such bytes,
    // never for text sent to a network peer.
    static CQZ_NarrowString ConstructTruncated(const wchar_t* text);

    // The C library's conversion; text it cannot convert becomes the empty text.
    void Assign(const wchar_t* text);
    void AssignTruncated(const wchar_t* text);

    const char* GetText() const { return mText; }
    operator const char*() const { return mText; }
    int32_t GetLength() const;

private:
    void Free();
    void Take(char* text);

    char* mText;
};
