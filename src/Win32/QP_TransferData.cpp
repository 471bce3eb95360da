// The clipboard layouts of text, file-drop blocks and URL lists, written from a transfer data and read back within their block.
#include "QP_TransferData.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "QZ_Stream.h"
#include "QZ_String.h"
#include "QZ_URL.h"
#include "QZ_VThreadLock.h"
#include "QZ_VTransferData.h"

namespace {

// The file-drop block's header (DROPFILES): where the names start, the drop point, whether it lies in the
// non-client area, and whether the names are wide. The program writes its names right after it.
struct SDropHeader
{
    uint32_t mNamesOffset;
    int32_t mX;
    int32_t mY;
    int32_t mNonClient;
    int32_t mWide;
};
constexpr uint32_t kDropHeaderSize = 20;
static_assert(sizeof(SDropHeader) == kDropHeaderSize, "a file-drop header is 20 bytes");

// The stream's whole text from its start, read under its lock; the position is left at the end.
CQZ_String ReadStreamText(CQZ_Stream& stream)
{
    CQZ_VThreadLockHold hold(stream.GetLock());
    stream.Rewind();
    CQZ_String text;
    stream.ReadAll(text);
    return text;
}

HGLOBAL CopyToBlock(const void* bytes, size_t size, UINT flags)
{
    HGLOBAL block = GlobalAlloc(flags, size);
    if (!block)
        return nullptr;
    void* target = GlobalLock(block);
    if (!target) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(target, bytes, size);
    GlobalUnlock(block);
    return block;
}

HGLOBAL EncodeWideText(const CQZ_String& text)
{
    std::vector<wchar_t> units(text.GetText(), text.GetText() + text.GetLength());
    units.push_back(0);
    return CopyToBlock(units.data(), units.size() * sizeof(wchar_t), GMEM_MOVEABLE | GMEM_ZEROINIT);
}

// The low byte of each character.
HGLOBAL EncodeNarrowText(const CQZ_String& text)
{
    std::vector<char> bytes;
    bytes.reserve(static_cast<size_t>(text.GetLength()) + 1);
    for (int32_t i = 0; i < text.GetLength(); ++i)
        bytes.push_back(static_cast<char>(text.GetText()[i] & 0xFF));
    bytes.push_back(0);
    return CopyToBlock(bytes.data(), bytes.size(), GMEM_MOVEABLE | GMEM_ZEROINIT);
}

HGLOBAL EncodeText(UINT format, CQZ_Stream& stream)
{
    const CQZ_String text = ReadStreamText(stream);
    return format == kQZ_FormatText ? EncodeNarrowText(text) : EncodeWideText(text);
}

// Each text with its zero, then one more zero; after the file-drop header when one is given.
HGLOBAL EncodeTextList(const std::vector<CQZ_String>& texts, const SDropHeader* header)
{
    std::vector<uint8_t> bytes;
    if (header)
        bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(header),
                     reinterpret_cast<const uint8_t*>(header) + sizeof *header);
    auto append = [&bytes](const wchar_t* units, size_t count) {
        const auto* from = reinterpret_cast<const uint8_t*>(units);
        bytes.insert(bytes.end(), from, from + count * sizeof(wchar_t));
    };
    const wchar_t zero = 0;
    for (const CQZ_String& text : texts) {
        append(text.GetText(), static_cast<size_t>(text.GetLength()));
        append(&zero, 1);
    }
    append(&zero, 1);
    return CopyToBlock(bytes.data(), bytes.size(), GMEM_MOVEABLE | GMEM_DDESHARE);
}

HGLOBAL EncodeFiles(CQZ_VTransferData& data)
{
    SDropHeader header = {};
    header.mNamesOffset = kDropHeaderSize;
    header.mWide = 1;
    std::vector<CQZ_String> paths;
    for (int32_t i = 0; i < data.moURLList.GetSize(); ++i)
        paths.push_back(data.moURLList.GetAt(i)->GetFilePath());
    return EncodeTextList(paths, &header);
}

HGLOBAL EncodeURLs(CQZ_VTransferData& data)
{
    std::vector<CQZ_String> texts;
    for (int32_t i = 0; i < data.moURLList.GetSize(); ++i)
        texts.push_back(data.moURLList.GetAt(i)->GetText());
    return EncodeTextList(texts, nullptr);
}

// The zero-ended wide texts from `offset` up to an empty one; one that runs past the block's end is dropped.
std::vector<CQZ_String> ReadWideList(const uint8_t* block, size_t size, size_t offset)
{
    std::vector<CQZ_String> texts;
    const size_t count = offset <= size ? (size - offset) / sizeof(wchar_t) : 0;
    std::vector<wchar_t> units(count);
    if (count)
        std::memcpy(units.data(), block + offset, count * sizeof(wchar_t));
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        if (units[i] != 0)
            continue;
        if (i == start)
            break;
        texts.emplace_back(CQZ_String(units.data() + start, static_cast<int32_t>(i - start)));
        start = i + 1;
    }
    return texts;
}

std::vector<CQZ_String> ReadNarrowList(const uint8_t* block, size_t size, size_t offset)
{
    std::vector<CQZ_String> texts;
    size_t start = offset;
    for (size_t i = offset; i < size; ++i) {
        if (block[i] != 0)
            continue;
        if (i == start)
            break;
        CQZ_String text;
        for (size_t j = start; j < i; ++j)
            text += static_cast<wchar_t>(block[j]);
        texts.push_back(text);
        start = i + 1;
    }
    return texts;
}

// A header whose names start outside the block, or inside the header, is refused.
bool DecodeFiles(CQZ_VTransferData& data, const uint8_t* block, size_t size)
{
    data.moURLList.RemoveAll();
    if (size < kDropHeaderSize)
        return false;
    SDropHeader header;
    std::memcpy(&header, block, sizeof header);
    if (header.mNamesOffset < kDropHeaderSize || header.mNamesOffset >= size)
        return false;
    const size_t names = header.mNamesOffset;
    const std::vector<CQZ_String> paths =
        header.mWide ? ReadWideList(block, size, names) : ReadNarrowList(block, size, names);
    for (const CQZ_String& path : paths)
        data.moURLList.Add(new CQZ_URL(path.GetText(), true));
    return !paths.empty();
}

bool DecodeURLs(CQZ_VTransferData& data, const uint8_t* block, size_t size)
{
    const std::vector<CQZ_String> texts = ReadWideList(block, size, 0);
    for (const CQZ_String& text : texts)
        data.moURLList.Add(new CQZ_URL(text.GetText(), false));
    return !texts.empty();
}

enum class ELayout
{
    kNone,
    kText,
    kFiles,
    kURLs,
    kImage,
};

// The platform's own formats by their number, the program's registered ones by what carries them.
ELayout LayoutOf(const CQZ_VTransferFlavor& flavor)
{
    switch (flavor.GetFormat()) {
    case kQZ_FormatText:
    case kQZ_FormatUnicodeText:
        return ELayout::kText;
    case kQZ_FormatFileDrop:
        return ELayout::kFiles;
    case kQZ_FormatDIB:
        return ELayout::kImage;
    default:
        break;
    }
    switch (flavor.GetCarrier()) {
    case CQZ_VTransferFlavor::kCarriedInText:
        return ELayout::kText;
    case CQZ_VTransferFlavor::kCarriedInURLs:
        return ELayout::kURLs;
    default:
        return ELayout::kNone;
    }
}

} // namespace

bool QP_DecodeText(UINT format, const void* block, size_t size, CQZ_Stream& stream)
{
    const auto* bytes = static_cast<const uint8_t*>(block);
    if (format == kQZ_FormatText) {
        size_t length = 0;
        while (length < size && bytes[length] != 0)
            ++length;
        stream.WriteBytes(bytes, static_cast<int32_t>(length));
        stream.SetEightBitInput(true);
        return length > 0;
    }
    const size_t count = size / sizeof(wchar_t);
    std::vector<wchar_t> units(count);
    if (count)
        std::memcpy(units.data(), bytes, count * sizeof(wchar_t));
    size_t length = 0;
    while (length < count && units[length] != 0)
        ++length;
    stream.WriteChars(units.data(), static_cast<int32_t>(length));
    return length > 0;
}

HGLOBAL QP_EncodeTransferData(CQZ_VTransferData& data)
{
    switch (LayoutOf(data.moFlavor)) {
    case ELayout::kText:
        return EncodeText(data.moFlavor.GetFormat(), data.moText);
    case ELayout::kFiles:
        return EncodeFiles(data);
    case ELayout::kURLs:
        return EncodeURLs(data);
    default:
        return nullptr;
    }
}

bool QP_DecodeTransferData(CQZ_VTransferData& data, const void* block, size_t size)
{
    if (!block)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(block);
    switch (LayoutOf(data.moFlavor)) {
    case ELayout::kText:
        return QP_DecodeText(data.moFlavor.GetFormat(), block, size, data.moText);
    case ELayout::kFiles:
        return DecodeFiles(data, bytes, size);
    case ELayout::kURLs:
        return DecodeURLs(data, bytes, size);
    case ELayout::kImage:
        return data.moImage.GetPicture().CopyFromPackedDIB(block, size);
    default:
        return false;
    }
}

void QP_RenderTransferFlavor(CQZ_VTransferData& data)
{
    HGLOBAL block = QP_EncodeTransferData(data);
    if (block && !SetClipboardData(data.moFlavor.GetFormat(), block))
        GlobalFree(block);
}

void QP_RenderTextFlavor(const CQZ_VTransferFlavor& flavor, CQZ_Stream& stream)
{
    HGLOBAL block = EncodeText(flavor.GetFormat(), stream);
    if (block && !SetClipboardData(flavor.GetFormat(), block))
        GlobalFree(block);
}
