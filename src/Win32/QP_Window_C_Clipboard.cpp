// CQP_Window: the clipboard through a window: announcing flavours for delayed rendering, ownership, and reading data back.
#include "QP_Window.h"

#include "QP_TransferData.h"
#include "QZ_Stream.h"
#include "QZ_VTransferData.h"

namespace {

// The clipboard, open for the window while the object lives.
class CClipboardHold
{
public:
    // Opening fails while another window holds the clipboard. The result is kept so that the
    // destructor closes only what this object opened.
    explicit CClipboardHold(HWND window) : mOpen(OpenClipboard(window) != FALSE) {}
    ~CClipboardHold()
    {
        if (mOpen)
            CloseClipboard();
    }
    CClipboardHold(const CClipboardHold&) = delete;
    CClipboardHold& operator=(const CClipboardHold&) = delete;
    bool IsOpen() const { return mOpen; }

private:
    bool mOpen;
};

// The block of the format, locked while the object lives; its size is GlobalSize's.
class CClipboardBlock
{
public:
    // Needs the clipboard open, so a CClipboardHold must be declared before the block. Destruction
    // runs in reverse: the block is unlocked first, then the clipboard closes.
    explicit CClipboardBlock(UINT format) : mHandle(GetClipboardData(format))
    {
        if (mHandle) {
            mData = GlobalLock(mHandle);
            // GlobalSize may exceed the length of the data, since Windows can round a block up.
            mSize = GlobalSize(mHandle);
        }
    }
    ~CClipboardBlock()
    {
        // Unlocked but not freed: the clipboard owns the handle.
        if (mData)
            GlobalUnlock(mHandle);
    }
    CClipboardBlock(const CClipboardBlock&) = delete;
    CClipboardBlock& operator=(const CClipboardBlock&) = delete;
    const void* GetData() const { return mData; }
    size_t GetSize() const { return mSize; }

private:
    HANDLE mHandle;
    const void* mData = nullptr;
    size_t mSize = 0;
};

bool IsReadable(const CQZ_VTransferFlavor& flavor)
{
    switch (flavor.GetFormat()) {
    case kQZ_FormatText:
    case kQZ_FormatDIB:
    case kQZ_FormatUnicodeText:
    case kQZ_FormatFileDrop:
        return true;
    default:
        // These flavours are recognised by name, not by a fixed format number.
        return flavor.HasName(CQZ_VTransferFlavor::kURLs) || flavor.HasName(CQZ_VTransferFlavor::kSourceLink);
    }
}

} // namespace

bool CQP_Window::PutTransferOnClipboard(const CQZ_VTransferFlavorList& flavors)
{
    CClipboardHold clipboard(mWindow);
    if (!clipboard.IsOpen())
        return false;
    // Emptying also makes this window the clipboard's owner, and it is the owner that Windows asks
    // for the data later.
    EmptyClipboard();
    for (int32_t i = 0; i < flavors.GetCount(); ++i)
        SetClipboardData(flavors.GetAt(i)->GetFormat(), nullptr);
    return true;
}

bool CQP_Window::IsClipboardOwner() const
{
    // With no owner GetClipboardOwner answers null, which would equal a null mWindow without the
    // first test.
    return mWindow && GetClipboardOwner() == mWindow;
}

bool CQP_Window::IsFlavorOnClipboard(const CQZ_VTransferFlavor& flavor) const
{
    return flavor.GetFormat() != 0 && IsClipboardFormatAvailable(flavor.GetFormat());
}

bool CQP_Window::GetTransferFromClipboard(CQZ_VTransferData& data)
{
    // Tested before opening, so an unsupported flavour does not hold up the clipboard for other
    // programs.
    if (!IsReadable(data.moFlavor))
        return false;
    CClipboardHold clipboard(mWindow);
    if (!clipboard.IsOpen() || !IsClipboardFormatAvailable(data.moFlavor.GetFormat()))
        return false;
    CClipboardBlock block(data.moFlavor.GetFormat());
    return block.GetData() && QP_DecodeTransferData(data, block.GetData(), block.GetSize());
}

bool CQP_Window::GetTextFromClipboard(const CQZ_VTransferFlavor& flavor, CQZ_Stream& stream)
{
    const UINT format = flavor.GetFormat();
    // HTML goes by name; the two plain text formats go by number.
    if (format != kQZ_FormatText && format != kQZ_FormatUnicodeText && !flavor.HasName(CQZ_VTransferFlavor::kHTML))
        return false;
    CClipboardHold clipboard(mWindow);
    if (!clipboard.IsOpen() || !IsClipboardFormatAvailable(format))
        return false;
    CClipboardBlock block(format);
    return block.GetData() && QP_DecodeText(format, block.GetData(), block.GetSize(), stream);
}

void CQP_Window::RenderAllFormats()
{
    // SendMessageW returns only after the window has handled the message, so the rendering it does
    // there is finished by then.
    if (mWindow)
        SendMessageW(mWindow, WM_RENDERALLFORMATS, 0, 0);
}
