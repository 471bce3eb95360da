// The colour value's construction, comparison and conversion to a Windows colour value.
#include "QZ_Color.h"

namespace {

constexpr double kByteFraction = 0.00392156862745098; // 1/255

// Truncates rather than rounds: 0.5 gives 127.5 and so 127. The mask keeps the result from
// spilling into the neighbouring component's byte in ToColorRef.
uint32_t ComponentToByte(float component)
{
    return static_cast<uint32_t>(static_cast<int32_t>(component * 255.0)) & 0xFFu;
}

} // namespace

CQZ_Color CQZ_Color::ConstructRaw(float red, float green, float blue)
{
    // The flag stays 0 from the default construction; only copying from another colour brings in a
    // different one.
    CQZ_Color color;
    color.mRed = red;
    color.mGreen = green;
    color.mBlue = blue;
    return color;
}

CQZ_Color CQZ_Color::ConstructFromBytes(int32_t red, int32_t green, int32_t blue)
{
    return ConstructRaw(static_cast<float>(red * kByteFraction), static_cast<float>(green * kByteFraction),
                        static_cast<float>(blue * kByteFraction));
}

void CQZ_Color::Assign(const CQZ_Color& other)
{
    if (&other == this)
        return;
    mRed = other.mRed;
    mGreen = other.mGreen;
    mBlue = other.mBlue;
    mFlag = other.mFlag;
}

void CQZ_Color::SetFrom(const CQZ_Color* other)
{
    // A null source resets this colour to the empty one, flag included.
    if (other)
        Assign(*other);
    else
        *this = CQZ_Color();
}

// The fractions are compared exactly, without tolerance, so two colours that convert to the same
// bytes can still differ here.
bool CQZ_Color::Equals(const CQZ_Color& other) const
{
    return mRed == other.mRed && mGreen == other.mGreen && mBlue == other.mBlue && mFlag == other.mFlag;
}

// The flag is kept, so inverting the empty colour gives white with flag 0.
void CQZ_Color::Invert()
{
    mRed = 1.0f - mRed;
    mGreen = 1.0f - mGreen;
    mBlue = 1.0f - mBlue;
}

uint32_t CQZ_Color::ToColorRef() const
{
    // Windows keeps red in the lowest byte: full red alone gives 0x0000FF and full blue alone
    // 0xFF0000.
    return ComponentToByte(mRed) | (ComponentToByte(mGreen) << 8) | (ComponentToByte(mBlue) << 16);
}

bool QZ_ColorsEqual(const CQZ_Color* a, const CQZ_Color* b)
{
    // With at least one pointer null, the pointers match only when both are null.
    if (!a || !b)
        return a == b;
    return a->Equals(*b);
}
