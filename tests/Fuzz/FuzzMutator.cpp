// The harness's edits: blind byte damage, splices, tags and attributes from the parser's tag table, deep
// nesting and huge numbers for pages; forged sizes, counts, frames, scans and palettes for pictures.
#include "FuzzMutator.h"

#include <algorithm>
#include <cstring>

#include "QZ_HTMLTagTable.h"

namespace {

// Attributes whose numbers size or count something the layout makes.
const char* const kNumberAttributes[] = {
    "cols", "rows", "colspan", "rowspan", "size", "width", "height", "span", "border", "cellpadding",
    "cellspacing", "hspace", "vspace", "start", "value", "maxlength", "gutter", "marginwidth", "marginheight",
};

// Numbers at and beyond every limit a reader might have.
const char* const kNumbers[] = {
    "0", "-1", "1", "2", "99", "1000", "1001", "32767", "65534", "65535", "65536", "99999", "2147483647",
    "2147483648", "-2147483648", "4294967296", "99999999999999999999", "1e9", "1e38", "50%", "999999%", "0x7fffffff",
    " 7", "3.5", "*", "9*", "-0",
};

// The most bytes one edit adds to a picture by repeating a frame or a scan: a picture of a few
// hundred frames is what a decoder must bear, but three such edits in a row multiplied into inputs
// of hundreds of megabytes, whose making alone took the worker past its bounds before it began them.
constexpr size_t kMostRepeatedPictureBytes = 1 << 20;

// Copies of a block, as many as asked but within the repeated bytes' bound (two at least).
std::string RepeatBlock(const std::string& block, uint32_t asked)
{
    const size_t most = kMostRepeatedPictureBytes / std::max<size_t>(1, block.size());
    const size_t times = std::max<size_t>(2, std::min<size_t>(asked, most));
    std::string copies;
    copies.reserve(block.size() * times);
    for (size_t i = 0; i < times; ++i)
        copies += block;
    return copies;
}

// Declarations that make columns, floats, sizes and positions.
const char* const kStyles[] = {
    "columns:%", "column-count:%", "column-width:%px", "width:%px", "height:%px", "float:left", "float:right",
    "clear:both", "font-size:%pt", "margin:-%px", "padding:%px", "position:absolute;top:%px", "line-height:%",
    "text-indent:%px", "display:list-item", "display:table-cell", "border:%px solid", "letter-spacing:%px",
};

const char* const kOtherAttributes[] = {
    "class=chapter", "align=center", "align=right", "valign=bottom", "type=square", "clear=all", "nowrap",
    "name=x", "href=\"#x\"", "src=\"x.png\"", "id=x", "color=red", "bgcolor=#ff0000", "face=\"Arial\"",
};

// Tags that open a block or a text attribute, for nesting.
const char* const kNestingTags[] = {
    "div", "ul", "ol", "li", "dl", "dd", "blockquote", "table", "tr", "td", "b", "i", "font", "a href=#x",
    "span", "center", "form", "p", "h1", "pre", "frameset", "multicol cols=3",
};

const char kSpecials[] = "<>&\"'=/!- \t\n;#";

template <size_t N>
const char* Pick(CQZ_FuzzMutator& mutator, const char* const (&table)[N])
{
    return table[mutator.Next(static_cast<uint32_t>(N))];
}

uint32_t ReadBig32(const std::string& bytes, size_t at)
{
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])); };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

void WriteBig32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

void WriteBig16(std::string& bytes, size_t at, uint32_t value)
{
    bytes[at] = static_cast<char>(value >> 8);
    bytes[at + 1] = static_cast<char>(value);
}

void WriteLittle(std::string& bytes, size_t at, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

uint32_t Crc32(const char* data, size_t length)
{
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        made = true;
    }
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i)
        c = table[(c ^ static_cast<uint8_t>(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool StartsWith(const std::string& bytes, const char* prefix)
{
    return bytes.compare(0, std::strlen(prefix), prefix) == 0;
}

// The blocks of a GIF after its screen: where each image block starts and ends (with the extensions
// before it) and where the trailer or the data ends.
struct SGIFLayout
{
    size_t mBlocksStart = 0;
    std::vector<std::pair<size_t, size_t>> mImages;
    std::vector<size_t> mImageDescriptors;
    size_t mEnd = 0;
};

size_t SkipSubBlocks(const std::string& bytes, size_t at)
{
    while (at < bytes.size()) {
        const size_t size = static_cast<uint8_t>(bytes[at]);
        at += 1 + size;
        if (size == 0)
            break;
    }
    return std::min(at, bytes.size());
}

SGIFLayout ReadGIFLayout(const std::string& bytes)
{
    SGIFLayout layout;
    size_t at = 13;
    if (bytes.size() < at)
        return layout;
    if (static_cast<uint8_t>(bytes[10]) & 0x80)
        at += 3u << ((bytes[10] & 7) + 1);
    layout.mBlocksStart = std::min(at, bytes.size());
    size_t groupStart = layout.mBlocksStart;
    while (at < bytes.size() && bytes[at] != ';') {
        if (bytes[at] == '!') {
            at = SkipSubBlocks(bytes, at + 2);
        } else if (bytes[at] == ',') {
            const size_t descriptor = at + 1;
            at += 10;
            if (at > bytes.size())
                break;
            const uint8_t packed = static_cast<uint8_t>(bytes[at - 1]);
            if (packed & 0x80)
                at += 3u << ((packed & 7) + 1);
            at = SkipSubBlocks(bytes, at + 1);
            layout.mImages.emplace_back(groupStart, at);
            layout.mImageDescriptors.push_back(descriptor);
            groupStart = at;
        } else {
            break;
        }
    }
    layout.mEnd = std::min(at, bytes.size());
    return layout;
}

// Where each JPEG segment starts (its marker) and where the entropy-coded data of a scan ends.
struct SJPEGSegment
{
    size_t mStart;
    size_t mEnd;
    uint8_t mMarker;
};

std::vector<SJPEGSegment> ReadJPEGSegments(const std::string& bytes)
{
    std::vector<SJPEGSegment> segments;
    size_t at = 2;
    while (at + 4 <= bytes.size() && static_cast<uint8_t>(bytes[at]) == 0xFF) {
        const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
        if (marker == 0xD9)
            break;
        size_t end = at + 2 + ((static_cast<uint8_t>(bytes[at + 2]) << 8) | static_cast<uint8_t>(bytes[at + 3]));
        if (marker == 0xDA) {
            while (end + 1 < bytes.size()) {
                const uint8_t next = static_cast<uint8_t>(bytes[end + 1]);
                if (static_cast<uint8_t>(bytes[end]) == 0xFF && next != 0 && (next < 0xD0 || next > 0xD7))
                    break;
                ++end;
            }
        }
        end = std::min(end, bytes.size());
        segments.push_back({at, end, marker});
        at = end;
    }
    return segments;
}

} // namespace

CQZ_FuzzMutator::CQZ_FuzzMutator(uint64_t seed, int64_t index)
{
    // splitmix64 over the pair, so that neighbouring numbers give unrelated inputs.
    mState = seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(index) + 0x632BE59BD9B4E019ull;
    Next(1);
}

uint32_t CQZ_FuzzMutator::Next(uint32_t bound)
{
    uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return bound ? static_cast<uint32_t>(z % bound) : 0;
}

// ---- Pages ----

std::string CQZ_FuzzMutator::MutatePage(const std::vector<std::string>& corpus)
{
    if (corpus.empty())
        return std::string();
    mSource = Next(static_cast<uint32_t>(corpus.size()));
    std::string page = corpus[mSource];
    const uint32_t edits = 1 + Next(4);
    for (uint32_t e = 0; e < edits; ++e) {
        switch (Next(9)) {
        case 0: FlipBytes(page); break;
        case 1: Truncate(page); break;
        case 2: Splice(page, corpus); break;
        case 3: InsertTag(page); break;
        case 4: InsertAttribute(page); break;
        case 5: NestDeeply(page); break;
        case 6: HugeNumbers(page); break;
        case 7: RepeatPiece(page); break;
        default: InsertTag(page); break;
        }
    }
    return page;
}

void CQZ_FuzzMutator::FlipBytes(std::string& page)
{
    const uint32_t count = 1 + Next(8);
    for (uint32_t i = 0; i < count && !page.empty(); ++i) {
        const size_t at = Next(static_cast<uint32_t>(page.size()));
        if (Chance(50))
            page[at] = kSpecials[Next(sizeof kSpecials - 1)];
        else if (Chance(50))
            page[at] = static_cast<char>(page[at] ^ (1 << Next(8)));
        else
            page[at] = static_cast<char>(Next(256));
    }
}

void CQZ_FuzzMutator::Truncate(std::string& page)
{
    page.resize(At(page));
}

void CQZ_FuzzMutator::Splice(std::string& page, const std::vector<std::string>& corpus)
{
    const std::string& other = corpus[Next(static_cast<uint32_t>(corpus.size()))];
    if (other.empty())
        return;
    const size_t from = Next(static_cast<uint32_t>(other.size()));
    const size_t length = std::min<size_t>(other.size() - from, 1 + Next(4096));
    const size_t at = At(page);
    if (Chance(30))
        page.resize(at);
    page.insert(at, other, from, length);
}

std::string CQZ_FuzzMutator::RandomNumber()
{
    if (Chance(20))
        return std::to_string(Next(100000));
    return Pick(*this, kNumbers);
}

std::string CQZ_FuzzMutator::RandomAttribute()
{
    switch (Next(3)) {
    case 0: return std::string(Pick(*this, kNumberAttributes)) + "=" + RandomNumber();
    case 1: {
        std::string style = Pick(*this, kStyles);
        const size_t hole = style.find('%');
        if (hole != std::string::npos)
            style.replace(hole, 1, RandomNumber());
        return "style=\"" + style + "\"";
    }
    default: return Pick(*this, kOtherAttributes);
    }
}

std::string CQZ_FuzzMutator::RandomTag()
{
    const SQZ_HTMLTagRow& row = kQZ_HTMLTagRows[Next(static_cast<uint32_t>(kQZ_HTMLTagRowCount))];
    std::string name;
    for (const wchar_t* c = row.name; *c; ++c)
        name += static_cast<char>(*c);
    if (Chance(30))
        return "</" + name + ">";
    std::string tag = "<" + name;
    for (uint32_t count = Next(3); count > 0; --count)
        tag += " " + RandomAttribute();
    if (Chance(5))
        return tag;
    return tag + ">";
}

void CQZ_FuzzMutator::InsertTag(std::string& page)
{
    const size_t at = At(page);
    std::string tags;
    for (uint32_t count = 1 + Next(3); count > 0; --count)
        tags += RandomTag();
    page.insert(at, tags);
}

void CQZ_FuzzMutator::InsertAttribute(std::string& page)
{
    std::vector<size_t> tagEnds;
    for (size_t i = 0; i + 1 < page.size(); ++i) {
        if (page[i] != '<' || !std::isalpha(static_cast<unsigned char>(page[i + 1])))
            continue;
        size_t end = i + 1;
        while (end < page.size() && std::isalnum(static_cast<unsigned char>(page[end])))
            ++end;
        tagEnds.push_back(end);
    }
    if (tagEnds.empty()) {
        InsertTag(page);
        return;
    }
    const size_t at = tagEnds[Next(static_cast<uint32_t>(tagEnds.size()))];
    page.insert(at, " " + RandomAttribute());
}

void CQZ_FuzzMutator::NestDeeply(std::string& page)
{
    static const uint32_t kDepths[] = {30, 100, 300, 1000, 3000};
    const std::string tag = Pick(*this, kNestingTags);
    const uint32_t depth = kDepths[Next(5)];
    std::string open = "<" + tag + ">";
    if (Chance(30))
        open += "x";
    std::string nest;
    nest.reserve(open.size() * depth);
    for (uint32_t i = 0; i < depth; ++i)
        nest += open;
    page.insert(At(page), nest);
}

void CQZ_FuzzMutator::HugeNumbers(std::string& page)
{
    std::vector<std::pair<size_t, size_t>> values;
    for (const char* name : kNumberAttributes) {
        const std::string key = std::string(name) + "=";
        for (size_t at = page.find(key); at != std::string::npos; at = page.find(key, at + 1)) {
            size_t start = at + key.size();
            if (start > 0 && at > 0 && std::isalnum(static_cast<unsigned char>(page[at - 1])))
                continue;
            const bool quoted = start < page.size() && (page[start] == '"' || page[start] == '\'');
            if (quoted)
                ++start;
            size_t end = start;
            while (end < page.size() && page[end] != '"' && page[end] != '\'' && page[end] != ' ' && page[end] != '>')
                ++end;
            values.emplace_back(start, end);
        }
    }
    if (values.empty()) {
        InsertAttribute(page);
        return;
    }
    const auto& value = values[Next(static_cast<uint32_t>(values.size()))];
    page.replace(value.first, value.second - value.first, RandomNumber());
}

void CQZ_FuzzMutator::RepeatPiece(std::string& page)
{
    std::string piece;
    if (page.empty() || Chance(40)) {
        static const char* const kPieces[] = {"<b>x", "<a href=\"#x\">x", "<td>x", "<img src=x.png style=\"float:left\">",
                                              "<span style=\"color:red\">x</span>", "&#99999999;", "<li>", "<p>", "<tr>"};
        piece = Pick(*this, kPieces);
    } else {
        const size_t from = Next(static_cast<uint32_t>(page.size()));
        piece = page.substr(from, 1 + Next(64));
    }
    const size_t times = std::min<size_t>(1 + Next(2000), 131072 / piece.size());
    std::string repeated;
    repeated.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        repeated += piece;
    page.insert(At(page), repeated);
}

// ---- Pictures ----

std::string CQZ_FuzzMutator::MutatePicture(const std::vector<std::string>& corpus)
{
    if (corpus.empty())
        return std::string();
    mSource = Next(static_cast<uint32_t>(corpus.size()));
    std::string picture = corpus[mSource];
    const bool png = StartsWith(picture, "\x89PNG");
    const uint32_t edits = 1 + Next(3);
    for (uint32_t e = 0; e < edits; ++e) {
        if (Chance(40)) {
            BlindEdit(picture);
        } else if (png) {
            EditPNG(picture);
        } else if (StartsWith(picture, "GIF")) {
            EditGIF(picture);
        } else if (StartsWith(picture, "\xFF\xD8")) {
            EditJPEG(picture);
        } else if (StartsWith(picture, "BM")) {
            EditBMP(picture);
        } else {
            BlindEdit(picture);
        }
    }
    if (png && Chance(90))
        QZ_FuzzFixPNGChecksums(picture);
    return picture;
}

void CQZ_FuzzMutator::BlindEdit(std::string& picture)
{
    const size_t at = picture.empty() ? 0 : Next(static_cast<uint32_t>(picture.size()));
    switch (Next(5)) {
    case 0:
        if (!picture.empty())
            picture[at] = static_cast<char>(Next(256));
        break;
    case 1: picture.insert(at, 1, static_cast<char>("\xFF\x00\x01,;!\xF9\xD8\xD9\xDA\xC0\xC2"[Next(12)])); break;
    case 2:
        if (!picture.empty())
            picture.erase(at, 1 + Next(16));
        break;
    case 3: picture.insert(at, picture.substr(at, Next(256))); break;
    default: picture.resize(at); break;
    }
}

void CQZ_FuzzMutator::EditPNG(std::string& picture)
{
    // IHDR is the first chunk: its fields start at 16.
    if (picture.size() < 33)
        return BlindEdit(picture);
    static const uint32_t kSides[] = {0, 1, 65535, 65536, 0x7FFFFFFF, 0xFFFFFFFF, 30000};
    switch (Next(5)) {
    case 0: WriteBig32(picture, 16, kSides[Next(7)]); break;
    case 1: WriteBig32(picture, 20, kSides[Next(7)]); break;
    case 2:
        picture[24] = static_cast<char>("\x01\x02\x04\x08\x10\x03\x00"[Next(7)]);
        picture[25] = static_cast<char>("\x00\x02\x03\x04\x06\x01\x07"[Next(7)]);
        break;
    case 3: {
        // A chunk's stated length, its data cut or doubled.
        size_t at = 8;
        std::vector<size_t> chunks;
        while (at + 12 <= picture.size()) {
            chunks.push_back(at);
            const uint32_t length = ReadBig32(picture, at);
            if (length > picture.size() - at - 12)
                break;
            at += 12 + length;
        }
        const size_t chunk = chunks[Next(static_cast<uint32_t>(chunks.size()))];
        const uint32_t length = ReadBig32(picture, chunk);
        WriteBig32(picture, chunk, Chance(50) ? length / 2 : length + 1 + Next(1024));
        break;
    }
    default: {
        // Zlib data with damage inside.
        const size_t idat = picture.find("IDAT");
        if (idat == std::string::npos || idat + 8 >= picture.size())
            return BlindEdit(picture);
        const size_t at = idat + 6 + Next(static_cast<uint32_t>(picture.size() - idat - 6));
        if (at < picture.size())
            picture[at] = static_cast<char>(Next(256));
        break;
    }
    }
}

void CQZ_FuzzMutator::EditGIF(std::string& picture)
{
    const SGIFLayout layout = ReadGIFLayout(picture);
    if (layout.mBlocksStart == 0)
        return BlindEdit(picture);
    static const uint32_t kSides[] = {0, 1, 8192, 65535, 32768};
    switch (Next(6)) {
    case 0:
        // The logical screen and every frame at a forged size.
        WriteLittle(picture, 6, kSides[Next(5)], 2);
        WriteLittle(picture, 8, kSides[Next(5)], 2);
        for (size_t descriptor : layout.mImageDescriptors) {
            if (descriptor + 8 <= picture.size() && Chance(70)) {
                WriteLittle(picture, descriptor + 4, static_cast<uint8_t>(picture[6]) | (static_cast<uint8_t>(picture[7]) << 8), 2);
                WriteLittle(picture, descriptor + 6, static_cast<uint8_t>(picture[8]) | (static_cast<uint8_t>(picture[9]) << 8), 2);
            }
        }
        break;
    case 1:
        // No frames: the data ends after the screen descriptor, or after its table with a trailer.
        picture.resize(Chance(50) ? 13 : layout.mBlocksStart);
        if (Chance(50))
            picture += ';';
        break;
    case 2: {
        // Many frames: one image with its extensions repeated.
        if (layout.mImages.empty())
            return BlindEdit(picture);
        const auto& image = layout.mImages[Next(static_cast<uint32_t>(layout.mImages.size()))];
        const std::string block = picture.substr(image.first, image.second - image.first);
        picture.insert(image.second, RepeatBlock(block, 2 + Next(400)));
        break;
    }
    case 3: {
        // Bad LZW codes: damage inside an image's data.
        if (layout.mImages.empty())
            return BlindEdit(picture);
        const auto& image = layout.mImages[Next(static_cast<uint32_t>(layout.mImages.size()))];
        for (uint32_t count = 1 + Next(8); count > 0; --count) {
            const size_t at = image.second - 1 - Next(static_cast<uint32_t>(std::max<size_t>(1, (image.second - image.first) / 2)));
            if (at < picture.size())
                picture[at] = static_cast<char>(Next(256));
        }
        break;
    }
    case 4:
        // A colour table larger than the one stored, globally or in a frame.
        if (Chance(50) || layout.mImageDescriptors.empty())
            picture[10] = static_cast<char>(picture[10] | 0x87);
        else if (layout.mImageDescriptors[0] + 9 <= picture.size())
            picture[layout.mImageDescriptors[0] + 8] = static_cast<char>(picture[layout.mImageDescriptors[0] + 8] | 0x87);
        break;
    default:
        // The minimum code size byte of a frame.
        if (!layout.mImageDescriptors.empty()) {
            const size_t descriptor = layout.mImageDescriptors[0];
            size_t at = descriptor + 9;
            if (at <= picture.size() && (static_cast<uint8_t>(picture[descriptor + 8]) & 0x80))
                at += 3u << ((picture[descriptor + 8] & 7) + 1);
            if (at < picture.size())
                picture[at] = static_cast<char>("\x00\x01\x08\x09\x0C\xFF"[Next(6)]);
        }
        break;
    }
}

void CQZ_FuzzMutator::EditJPEG(std::string& picture)
{
    const std::vector<SJPEGSegment> segments = ReadJPEGSegments(picture);
    if (segments.empty())
        return BlindEdit(picture);
    const SJPEGSegment* frame = nullptr;
    const SJPEGSegment* scan = nullptr;
    for (const SJPEGSegment& segment : segments) {
        if (!frame && segment.mMarker >= 0xC0 && segment.mMarker <= 0xC2)
            frame = &segment;
        if (!scan && segment.mMarker == 0xDA)
            scan = &segment;
    }
    static const uint32_t kSides[] = {0, 1, 8192, 65535, 65500};
    switch (Next(4)) {
    case 0:
        if (!frame || frame->mStart + 9 > picture.size())
            return BlindEdit(picture);
        WriteBig16(picture, frame->mStart + 5, kSides[Next(5)]);
        WriteBig16(picture, frame->mStart + 7, kSides[Next(5)]);
        break;
    case 1: {
        // Many scans: one scan with its data repeated, in a frame marked progressive.
        if (!scan)
            return BlindEdit(picture);
        if (frame && Chance(70))
            picture[frame->mStart + 1] = static_cast<char>(0xC2);
        const std::string block = picture.substr(scan->mStart, scan->mEnd - scan->mStart);
        picture.insert(scan->mEnd, RepeatBlock(block, 2 + Next(400)));
        break;
    }
    case 2: {
        // Damage inside a segment's header, such as a table's counts or a scan's components.
        const SJPEGSegment& segment = segments[Next(static_cast<uint32_t>(segments.size()))];
        const size_t at = segment.mStart + 2 + Next(static_cast<uint32_t>(std::min<size_t>(16, segment.mEnd - segment.mStart)));
        if (at < picture.size())
            picture[at] = static_cast<char>(Next(256));
        break;
    }
    default:
        if (!frame || frame->mStart + 10 > picture.size())
            return BlindEdit(picture);
        picture[frame->mStart + 9] = static_cast<char>("\x00\x01\x02\x03\x04\x05\xFF"[Next(7)]);
        break;
    }
}

void CQZ_FuzzMutator::EditBMP(std::string& picture)
{
    if (picture.size() < 54)
        return BlindEdit(picture);
    static const int32_t kWidths[] = {0, 1, -1, 65535, 65536, 0x7FFFFFFF};
    static const int32_t kHeights[] = {0, -1, -65535, INT32_MIN, 65535, 0x7FFFFFFF, -3};
    switch (Next(6)) {
    case 0: WriteLittle(picture, 18, static_cast<uint32_t>(kWidths[Next(6)]), 4); break;
    case 1: WriteLittle(picture, 22, static_cast<uint32_t>(kHeights[Next(7)]), 4); break;
    case 2: WriteLittle(picture, 28, "\x00\x01\x04\x08\x10\x18\x20\x07"[Next(8)], 2); break;
    case 3: WriteLittle(picture, 30, Next(5) == 4 ? 0xFFFF : Next(4), 4); break;
    case 4:
        // A palette of more colours than the depth has or the file holds.
        WriteLittle(picture, 46, Chance(50) ? 257 + Next(100000) : 0xFFFFFFFFu, 4);
        break;
    default: WriteLittle(picture, 10, Next(static_cast<uint32_t>(picture.size() * 2)), 4); break;
    }
}

void QZ_FuzzFixPNGChecksums(std::string& picture)
{
    for (size_t at = 8; at + 12 <= picture.size();) {
        const uint32_t length = ReadBig32(picture, at);
        if (length > picture.size() - at - 12)
            return;
        WriteBig32(picture, at + 8 + length, Crc32(&picture[at + 4], length + 4));
        at += 12 + length;
    }
}
