// CQZ_VTransferFlavor, CQZ_VTransferFlavorList and CQZ_VTransferData: what travels through the clipboard and drops.
//
// A flavour is a name and the platform's clipboard format that carries it. Six names are the program's: the
// table of QZ_VTransferData.cpp gives each its format rule and what carries its data. Their static flavours
// are made once, safely from any thread, and live until the program ends. The transfer data names the
// flavours on offer and carries the data of its current one: text in a memory stream, URLs (file paths as
// file URLs), or an image, with a drop's points and keys. The Windows layer encodes and decodes it
// (QP_TransferData.cpp).
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_Point.h"
#include "QZ_Stream.h"
#include "QZ_String.h"
#include "QZ_URL.h"
#include "QZ_VImage.h"

// The platform's clipboard formats that the program names.
enum QZ_VPlatformFormat : uint32_t
{
    kQZ_FormatText = 1,
    kQZ_FormatDIB = 8,
    kQZ_FormatUnicodeText = 13,
    kQZ_FormatFileDrop = 15,
};

class CQZ_VTransferFlavor : public CQZ_Exportable
{
public:
    // The program's flavour names.
    static constexpr const wchar_t* kText = L"text";
    static constexpr const wchar_t* kHTML = L"text/html";
    static constexpr const wchar_t* kFiles = L"files";
    static constexpr const wchar_t* kImage = L"image";
    static constexpr const wchar_t* kURLs = L"bc_urls";
    static constexpr const wchar_t* kSourceLink = L"bc_url_link_to_source";
    // What carries a flavour's data.
    enum Carrier : int32_t
    {
        kCarriedNowhere = 0,
        kCarriedInText = 1,
        kCarriedInURLs = 2,
        kCarriedInImage = 3,
    };

    CQZ_VTransferFlavor() = default;
    explicit CQZ_VTransferFlavor(const wchar_t* name);
    // The name of the static flavour with that format, in the order of the table; empty for another format.
    explicit CQZ_VTransferFlavor(uint32_t format);
    ~CQZ_VTransferFlavor() override;

    const CQZ_String& GetName() const { return mName; }
    uint32_t GetFormat() const { return mFormat; }
    bool HasName(const wchar_t* text) const;
    // The field that carries this flavour's data (by the table; nothing for names it does not hold).
    Carrier GetCarrier() const;

private:
    friend void QZ_GetPlatformFormatOfFlavor(CQZ_VTransferFlavor& flavor, const wchar_t* name);

    CQZ_String mName;
    uint32_t mFormat = 0;
};

// A null name changes nothing; otherwise the flavour takes the name and the format that carries it: "text" the
// Unicode or the 8-bit text format by the API in use, "image" the DIB format, "files" the file-drop format,
// any other name the format the platform registers under it.
void QZ_GetPlatformFormatOfFlavor(CQZ_VTransferFlavor& flavor, const wchar_t* name);
// Makes the six static flavours once.
void QZ_InitTransferFlavorNames();

class CQZ_VTransferFlavorList : public CQZ_Exportable
{
public:
    ~CQZ_VTransferFlavorList() override;

    // Nothing for a null name or one already in the list (names compare ignoring case).
    void AddFlavor(const wchar_t* name);
    bool HasFlavor(const wchar_t* name) const;
    bool Contains(const CQZ_VTransferFlavor& flavor) const;
    void RemoveAll() { moFlavors.RemoveAll(); }
    int32_t GetCount() const { return moFlavors.GetSize(); }
    CQZ_VTransferFlavor* GetAt(int32_t index) const { return moFlavors.GetAt(index); }

private:
    TQZ_ObjectArray<CQZ_VTransferFlavor> moFlavors{true};
};

class CQZ_VTransferData : public CQZ_Exportable
{
public:
    // Drop-state bits: bit 0 free for the receiving window; the effects it grants; the keys and button held.
    static constexpr uint8_t kDropCopy = 0x02;
    static constexpr uint8_t kDropMove = 0x04;
    static constexpr uint8_t kDropLink = 0x08;
    static constexpr uint8_t kDropEffects = kDropCopy | kDropMove | kDropLink;
    static constexpr uint8_t kShiftHeld = 0x10;
    static constexpr uint8_t kCtrlHeld = 0x20;
    static constexpr uint8_t kAltHeld = 0x40;
    static constexpr uint8_t kRightButton = 0x80;

    // The text stream is open on memory.
    CQZ_VTransferData();
    ~CQZ_VTransferData() override;
    CQZ_VTransferData(const CQZ_VTransferData&) = delete;
    CQZ_VTransferData& operator=(const CQZ_VTransferData&) = delete;

    uint8_t GetDropState() const { return mDropState; }
    void SetDropState(uint8_t state) { mDropState = state; }

    CQZ_VTransferFlavorList moFlavorList;
    CQZ_VTransferFlavor moFlavor;
    CQZ_Point mClientPoint;
    CQZ_Point mDocumentPoint; // the drop point in document units, written by the view window
    CQZ_Point mScreenPoint;
    CQZ_Stream moText;
    TQZ_ObjectArray<CQZ_URL> moURLList{true};
    CQZ_VImage moImage;

private:
    uint8_t mDropState = 0;
};
