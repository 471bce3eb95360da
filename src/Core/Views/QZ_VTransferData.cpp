// CQZ_VTransferFlavor, CQZ_VTransferFlavorList and CQZ_VTransferData: the six flavours' table, their formats and the list.
#include "QZ_VTransferData.h"

#include "QP_APIShim.h"

namespace {

// How a flavour's format is chosen.
enum FormatRule : int32_t
{
    kTextFormat,       // the Unicode text format with the wide API, else the 8-bit one
    kFixedFormat,      // the row's format
    kRegisteredFormat, // the platform's format registered under the name
};

// mFormat counts only under kFixedFormat; rows with another rule hold 0 there and get their format
// at run time.
struct SFlavorRow
{
    const wchar_t* mName;
    FormatRule mRule;
    uint32_t mFormat;
    CQZ_VTransferFlavor::Carrier mCarrier;
};

// The order matters: the static flavours are made in it, and a lookup by format takes the first
// match. Carriers may be shared, as "files" and "bc_urls" both travel in the URL list.
constexpr SFlavorRow kFlavors[] = {
    {CQZ_VTransferFlavor::kText, kTextFormat, 0, CQZ_VTransferFlavor::kCarriedInText},
    {CQZ_VTransferFlavor::kHTML, kRegisteredFormat, 0, CQZ_VTransferFlavor::kCarriedInText},
    {CQZ_VTransferFlavor::kFiles, kFixedFormat, kQZ_FormatFileDrop, CQZ_VTransferFlavor::kCarriedInURLs},
    {CQZ_VTransferFlavor::kImage, kFixedFormat, kQZ_FormatDIB, CQZ_VTransferFlavor::kCarriedInImage},
    {CQZ_VTransferFlavor::kURLs, kRegisteredFormat, 0, CQZ_VTransferFlavor::kCarriedInURLs},
    {CQZ_VTransferFlavor::kSourceLink, kRegisteredFormat, 0, CQZ_VTransferFlavor::kCarriedInText},
};
static_assert(sizeof kFlavors / sizeof kFlavors[0] == 6, "the program names six flavours");

// Ignores case; null means the name is not one of the program's. Callers test for a null name
// first.
const SFlavorRow* FindRow(const wchar_t* name)
{
    for (const SFlavorRow& row : kFlavors)
        if (CQZ_String(row.mName).EqualNoCase(name))
            return &row;
    return nullptr;
}

// Made once by the first caller of any thread; never destroyed.
const TQZ_ObjectArray<CQZ_VTransferFlavor>& GetStaticFlavors()
{
    // The list is reached through a pointer that is never deleted, so destructors of other static
    // objects can still use it at exit.
    static const TQZ_ObjectArray<CQZ_VTransferFlavor>* flavors = [] {
        auto* made = new TQZ_ObjectArray<CQZ_VTransferFlavor>(true);
        // This must use the constructor that takes a name: the one that takes a format calls
        // GetStaticFlavors and would re-enter this initialisation.
        for (const SFlavorRow& row : kFlavors)
            made->Add(new CQZ_VTransferFlavor(row.mName));
        return made;
    }();
    return *flavors;
}

} // namespace

void QZ_GetPlatformFormatOfFlavor(CQZ_VTransferFlavor& flavor, const wchar_t* name)
{
    if (!name)
        return;
    // The caller's spelling is kept: "TEXT" finds the row of "text" but stays "TEXT" in mName.
    flavor.mName = name;
    const SFlavorRow* row = FindRow(name);
    // "text" becomes 13 with the wide API and 1 without, "files" 15 and "image" 8. A name without
    // a row shares the last branch with the kRegisteredFormat rows.
    if (row && row->mRule == kTextFormat)
        flavor.mFormat = QP_IsWideAPI() ? kQZ_FormatUnicodeText : kQZ_FormatText;
    else if (row && row->mRule == kFixedFormat)
        flavor.mFormat = row->mFormat;
    else
        flavor.mFormat = QP_RegisterClipboardFormat(name);
}

void QZ_InitTransferFlavorNames()
{
    // Called only to build the list; the result is dropped, and later calls find it made.
    GetStaticFlavors();
}

CQZ_VTransferFlavor::CQZ_VTransferFlavor(const wchar_t* name)
{
    QZ_GetPlatformFormatOfFlavor(*this, name);
}

// The format is kept even when no static flavour has it. With the wide API, 13 gives the name
// "text", while 1 is not the format of that flavour.
CQZ_VTransferFlavor::CQZ_VTransferFlavor(uint32_t format) : mFormat(format)
{
    const TQZ_ObjectArray<CQZ_VTransferFlavor>& flavors = GetStaticFlavors();
    for (int32_t i = 0; i < flavors.GetSize(); ++i) {
        if (flavors.GetAt(i)->GetFormat() == format) {
            mName = flavors.GetAt(i)->GetName();
            return;
        }
    }
}

CQZ_VTransferFlavor::~CQZ_VTransferFlavor() = default;

bool CQZ_VTransferFlavor::HasName(const wchar_t* text) const
{
    return text && mName.EqualNoCase(text);
}

// Looked up by name on each call; the format plays no part.
CQZ_VTransferFlavor::Carrier CQZ_VTransferFlavor::GetCarrier() const
{
    const SFlavorRow* row = FindRow(mName.GetText());
    return row ? row->mCarrier : kCarriedNowhere;
}

CQZ_VTransferFlavorList::~CQZ_VTransferFlavorList() = default;

void CQZ_VTransferFlavorList::AddFlavor(const wchar_t* name)
{
    // The null test is needed here, since HasFlavor answers false for null and a nameless flavour
    // would be added.
    if (!name || HasFlavor(name))
        return;
    moFlavors.Add(new CQZ_VTransferFlavor(name));
}

bool CQZ_VTransferFlavorList::HasFlavor(const wchar_t* name) const
{
    if (!name)
        return false;
    for (int32_t i = 0; i < moFlavors.GetSize(); ++i)
        if (moFlavors.GetAt(i)->HasName(name))
            return true;
    return false;
}

// Compares names only: a flavour with the same format under another name is not found.
bool CQZ_VTransferFlavorList::Contains(const CQZ_VTransferFlavor& flavor) const
{
    return HasFlavor(flavor.GetName().GetText());
}

CQZ_VTransferData::CQZ_VTransferData()
{
    moText.OpenMemory();
}

CQZ_VTransferData::~CQZ_VTransferData() = default;
