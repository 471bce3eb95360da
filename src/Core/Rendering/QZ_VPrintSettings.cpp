// CQZ_VPrintSettings: the print job record.
#include "QZ_VPrintSettings.h"

CQZ_VPrintSettings::CQZ_VPrintSettings() : mDocumentName(L"Untitled")
{
}

void CQZ_VPrintSettings::Assign(const CQZ_VPrintSettings& other)
{
    mPrinterDC = other.mPrinterDC;
    mDocumentName = other.mDocumentName;
    mResults = other.mResults;
    mOffsetX = other.mOffsetX;
    mOffsetY = other.mOffsetY;
}
