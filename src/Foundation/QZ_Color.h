// CQZ_Color: the colour value of the whole program, red, green and blue as fractions.
#pragma once

#include <cstdint>

// Four 32-bit words: the three components (0 none, 1 full) and a flag that is copied and compared
// with them. The all-zero colour is the empty colour.
class CQZ_Color
{
public:
    CQZ_Color() = default;
    CQZ_Color(const CQZ_Color& other) = default;
    CQZ_Color& operator=(const CQZ_Color& other) { Assign(other); return *this; }

    static CQZ_Color ConstructRaw(float red, float green, float blue);
    static CQZ_Color ConstructFromBytes(int32_t red, int32_t green, int32_t blue);
    static CQZ_Color ConstructCopy(const CQZ_Color& other) { return other; }

    void Assign(const CQZ_Color& other);
    void CopyWords(const CQZ_Color& other) { Assign(other); }
    CQZ_Color* Clone() const { return new CQZ_Color(*this); }
    void SetFrom(const CQZ_Color* other);

    bool Equals(const CQZ_Color& other) const;
    void Invert();
    uint32_t ToColorRef() const;

    float GetRed() const { return mRed; }
    float GetGreen() const { return mGreen; }
    float GetBlue() const { return mBlue; }
    uint32_t GetFlag() const { return mFlag; }

private:
    float mRed = 0.0f;
    float mGreen = 0.0f;
    float mBlue = 0.0f;
    uint32_t mFlag = 0;
};

// Two absent colours are equal; an absent one equals no present one.
bool QZ_ColorsEqual(const CQZ_Color* a, const CQZ_Color* b);
