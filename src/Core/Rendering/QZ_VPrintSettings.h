// CQZ_VPrintSettings: a print job's printer device, document name, results and printable-area offsets.
#pragma once

#include <cstdint>

#include "QZ_String.h"

struct HDC__;

// The record does not own its printer device: whoever sets it owns it until a drawing context
// takes it over (CQZ_VFrameContext_S_Drawing::BeginPrinting), after which the record holds none.
class CQZ_VPrintSettings
{
public:
    enum ResultFlag : uint8_t
    {
        kPrinterFailed = 1u << 0,
        kCannotCopyBitmaps = 1u << 2,
    };

    CQZ_VPrintSettings();

    void Assign(const CQZ_VPrintSettings& other);

    HDC__* GetPrinterDC() const { return mPrinterDC; }
    void SetPrinterDC(HDC__* dc) { mPrinterDC = dc; }
    const CQZ_String& GetDocumentName() const { return mDocumentName; }
    void SetDocumentName(const CQZ_String& name) { mDocumentName = name; }
    bool HasResult(ResultFlag flag) const { return (mResults & flag) != 0; }
    void SetResult(ResultFlag flag) { mResults = static_cast<uint8_t>(mResults | flag); }
    // Where the printable area begins on the paper, in points.
    float GetOffsetX() const { return mOffsetX; }
    float GetOffsetY() const { return mOffsetY; }
    void SetOffsets(float x, float y)
    {
        mOffsetX = x;
        mOffsetY = y;
    }

private:
    HDC__* mPrinterDC = nullptr;
    CQZ_String mDocumentName;
    uint8_t mResults = 0;
    float mOffsetX = 0.0f;
    float mOffsetY = 0.0f;
};
