// The named-colour table: its built-in keywords and system colours, lookup and redefinition.
#include "QZ_NamedColors.h"

#include <atomic>

#include "QP_Windows.h"
#include "QZ_StringArray.h"

namespace {

struct ColorKeyword
{
    const wchar_t* mName;
    uint8_t mRed, mGreen, mBlue;
};

// The CSS colour keywords in alphabetical order, spelled with "gray"; of the "grey" spellings only
// "lightgrey" is known, just before "lightgray".
const ColorKeyword kColorKeywords[] = {
    {L"aliceblue", 240, 248, 255},       {L"antiquewhite", 250, 235, 215},   {L"aqua", 0, 255, 255},
    {L"aquamarine", 127, 255, 212},      {L"azure", 240, 255, 255},          {L"beige", 245, 245, 220},
    {L"bisque", 255, 228, 196},          {L"black", 0, 0, 0},                {L"blanchedalmond", 255, 235, 205},
    {L"blue", 0, 0, 255},                {L"blueviolet", 138, 43, 226},      {L"brown", 165, 42, 42},
    {L"burlywood", 222, 184, 135},       {L"cadetblue", 95, 158, 160},       {L"chartreuse", 127, 255, 0},
    {L"chocolate", 210, 105, 30},        {L"coral", 255, 127, 80},           {L"cornflowerblue", 100, 149, 237},
    {L"cornsilk", 255, 248, 220},        {L"crimson", 220, 20, 60},          {L"cyan", 0, 255, 255},
    {L"darkblue", 0, 0, 139},            {L"darkcyan", 0, 139, 139},         {L"darkgoldenrod", 184, 134, 11},
    {L"darkgray", 169, 169, 169},        {L"darkgreen", 0, 100, 0},          {L"darkkhaki", 189, 183, 107},
    {L"darkmagenta", 139, 0, 139},       {L"darkolivegreen", 85, 107, 47},   {L"darkorange", 255, 140, 0},
    {L"darkorchid", 153, 50, 204},       {L"darkred", 139, 0, 0},            {L"darksalmon", 233, 150, 122},
    {L"darkseagreen", 143, 188, 143},    {L"darkslateblue", 72, 61, 139},    {L"darkslategray", 47, 79, 79},
    {L"darkturquoise", 0, 206, 209},     {L"darkviolet", 148, 0, 211},       {L"deeppink", 255, 20, 147},
    {L"deepskyblue", 0, 191, 255},       {L"dimgray", 105, 105, 105},        {L"dodgerblue", 30, 144, 255},
    {L"firebrick", 178, 34, 34},         {L"floralwhite", 255, 250, 240},    {L"forestgreen", 34, 139, 34},
    {L"fuchsia", 255, 0, 255},           {L"gainsboro", 220, 220, 220},      {L"ghostwhite", 248, 248, 255},
    {L"gold", 255, 215, 0},              {L"goldenrod", 218, 165, 32},       {L"gray", 128, 128, 128},
    {L"green", 0, 128, 0},               {L"greenyellow", 173, 255, 47},     {L"honeydew", 240, 255, 240},
    {L"hotpink", 255, 105, 180},         {L"indianred", 205, 92, 92},        {L"indigo", 75, 0, 130},
    {L"ivory", 255, 255, 240},           {L"khaki", 240, 230, 140},          {L"lavender", 230, 230, 250},
    {L"lavenderblush", 255, 240, 245},   {L"lawngreen", 124, 252, 0},        {L"lemonchiffon", 255, 250, 205},
    {L"lightblue", 173, 216, 230},       {L"lightcoral", 240, 128, 128},     {L"lightcyan", 224, 255, 255},
    {L"lightgoldenrodyellow", 250, 250, 210},
    {L"lightgrey", 211, 211, 211},       {L"lightgray", 211, 211, 211},      {L"lightgreen", 144, 238, 144},
    {L"lightpink", 255, 182, 193},       {L"lightsalmon", 255, 160, 122},    {L"lightseagreen", 32, 178, 170},
    {L"lightskyblue", 135, 206, 250},    {L"lightslategray", 119, 136, 153}, {L"lightsteelblue", 176, 196, 222},
    {L"lightyellow", 255, 255, 224},     {L"lime", 0, 255, 0},               {L"limegreen", 50, 205, 50},
    {L"linen", 250, 240, 230},           {L"magenta", 255, 0, 255},          {L"maroon", 128, 0, 0},
    {L"mediumaquamarine", 102, 205, 170}, {L"mediumblue", 0, 0, 205},        {L"mediumorchid", 186, 85, 211},
    {L"mediumpurple", 147, 112, 219},    {L"mediumseagreen", 60, 179, 113},  {L"mediumslateblue", 123, 104, 238},
    {L"mediumspringgreen", 0, 250, 154}, {L"mediumturquoise", 72, 209, 204}, {L"mediumvioletred", 199, 21, 133},
    {L"midnightblue", 25, 25, 112},      {L"mintcream", 245, 255, 250},      {L"mistyrose", 255, 228, 225},
    {L"moccasin", 255, 228, 181},        {L"navajowhite", 255, 222, 173},    {L"navy", 0, 0, 128},
    {L"oldlace", 253, 245, 230},         {L"olive", 128, 128, 0},            {L"olivedrab", 107, 142, 35},
    {L"orange", 255, 165, 0},            {L"orangered", 255, 69, 0},         {L"orchid", 218, 112, 214},
    {L"palegoldenrod", 238, 232, 170},   {L"palegreen", 152, 251, 152},      {L"paleturquoise", 175, 238, 238},
    {L"palevioletred", 219, 112, 147},   {L"papayawhip", 255, 239, 213},     {L"peachpuff", 255, 218, 185},
    {L"peru", 205, 133, 63},             {L"pink", 255, 192, 203},           {L"plum", 221, 160, 221},
    {L"powderblue", 176, 224, 230},      {L"purple", 128, 0, 128},           {L"red", 255, 0, 0},
    {L"rosybrown", 188, 143, 143},       {L"royalblue", 65, 105, 225},       {L"saddlebrown", 139, 69, 19},
    {L"salmon", 250, 128, 114},          {L"sandybrown", 244, 164, 96},      {L"seagreen", 46, 139, 87},
    {L"seashell", 255, 245, 238},        {L"sienna", 160, 82, 45},           {L"silver", 192, 192, 192},
    {L"skyblue", 135, 206, 235},         {L"slateblue", 106, 90, 205},       {L"slategray", 112, 128, 144},
    {L"snow", 255, 250, 250},            {L"springgreen", 0, 255, 127},      {L"steelblue", 70, 130, 180},
    {L"tan", 210, 180, 140},             {L"teal", 0, 128, 128},             {L"thistle", 216, 191, 216},
    {L"tomato", 255, 99, 71},            {L"turquoise", 64, 224, 208},       {L"violet", 238, 130, 238},
    {L"wheat", 245, 222, 179},           {L"white", 255, 255, 255},          {L"whitesmoke", 245, 245, 245},
    {L"yellow", 255, 255, 0},            {L"yellowgreen", 154, 205, 50},
};
static_assert(sizeof(kColorKeywords) / sizeof(kColorKeywords[0]) == kQZ_ColorKeywordCount,
              "every colour keyword is in the table");

struct SystemColorName
{
    const wchar_t* mName;
    int mIndex; // GetSysColor index, or -1 for the fixed scroll-bar grey
};

const SystemColorName kSystemColors[] = {
    {L"3DDarkShadow", COLOR_3DDKSHADOW},
    {L"3DFace", COLOR_BTNFACE},
    {L"3DHighlight", COLOR_BTNHIGHLIGHT},
    {L"3DLight", COLOR_3DLIGHT},
    {L"3DShadow", COLOR_BTNSHADOW},
    {L"ActiveWindowBorder", COLOR_ACTIVEBORDER},
    {L"ActiveWindowCaption", COLOR_ACTIVECAPTION},
    {L"ApplicationWorkspace", COLOR_APPWORKSPACE},
    {L"Desktop", COLOR_BACKGROUND},
    {L"PushButtonText", COLOR_BTNTEXT},
    {L"CaptionText", COLOR_CAPTIONTEXT},
    {L"DisabledText", COLOR_GRAYTEXT},
    {L"Highlight", COLOR_HIGHLIGHT},
    {L"HighlightedText", COLOR_HIGHLIGHTTEXT},
    {L"InactiveWindowBorder", COLOR_INACTIVEBORDER},
    {L"InactiveWindowCaption", COLOR_INACTIVECAPTION},
    {L"InactiveWindowCaptionText", COLOR_INACTIVECAPTIONTEXT},
    {L"TooltipBackground", COLOR_INFOBK},
    {L"TooltipText", COLOR_INFOTEXT},
    {L"MenuBackground", COLOR_MENU},
    {L"MenuText", COLOR_MENUTEXT},
    {L"Scrollbar", -1},
    {L"Window", COLOR_WINDOW},
    {L"WindowFrame", COLOR_WINDOWFRAME},
    {L"WindowText", COLOR_WINDOWTEXT},
};
static_assert(sizeof(kSystemColors) / sizeof(kSystemColors[0]) == kQZ_SystemColorCount,
              "every system colour is in the table");

// The scroll-bar colour is a fixed light grey, whatever the system's scroll-bar colour is.
CQZ_Color ReadSystemColor(int index)
{
    if (index < 0)
        return CQZ_Color::ConstructFromBytes(224, 224, 224);
    COLORREF value = GetSysColor(index);
    return CQZ_Color::ConstructFromBytes(GetRValue(value), GetGValue(value), GetBValue(value));
}

CQZ_String LowerCased(const wchar_t* name)
{
    CQZ_String key(name);
    key.MakeLower();
    return key;
}

std::atomic<CQZ_NamedColors*> gNamedColors{nullptr};

} // namespace

CQZ_NamedColors_S_Entry::CQZ_NamedColors_S_Entry(const wchar_t* name, CQZ_Color* color)
    : mName(name), mColor(color)
{
}

CQZ_NamedColors_S_Entry::~CQZ_NamedColors_S_Entry()
{
    delete mColor;
}

CQZ_NamedColors::CQZ_NamedColors() : CQZ_NamedColors(ReadSystemColor)
{
}

CQZ_NamedColors::CQZ_NamedColors(SystemColorReader reader) : mColorsByName(10), mEntries(true), mReader(reader)
{
}

CQZ_Color* CQZ_NamedColors::Lookup(const wchar_t* name) const
{
    if (!name || !*name)
        return nullptr;
    void* color = nullptr;
    mColorsByName.Lookup(LowerCased(name), color);
    ReadSystemColorsBefore(static_cast<CQZ_Color*>(color));
    return static_cast<CQZ_Color*>(color);
}

void CQZ_NamedColors::Define(const wchar_t* name, const CQZ_Color& color)
{
    CQZ_String key = LowerCased(name);
    void*& slot = mColorsByName.GetValueSlot(key);
    if (slot) {
        // Read first, so that the reading cannot undo this definition later.
        ReadSystemColorsBefore(static_cast<CQZ_Color*>(slot));
        static_cast<CQZ_Color*>(slot)->Assign(color);
        return;
    }
    slot = AddEntry(name, color);
}

CQZ_Color* CQZ_NamedColors::AddEntry(const wchar_t* name, const CQZ_Color& color)
{
    auto* stored = new CQZ_Color(color);
    mEntries.Add(new CQZ_NamedColors_S_Entry(name, stored));
    return stored;
}

void CQZ_NamedColors::AppendNames(CQZ_StringArray& names) const
{
    mEntries.ForEach([&names](CQZ_NamedColors_S_Entry* entry) { names.Add(entry->GetName()); });
}

void CQZ_NamedColors::DefineKeywords()
{
    for (const ColorKeyword& keyword : kColorKeywords)
        Define(keyword.mName, CQZ_Color::ConstructFromBytes(keyword.mRed, keyword.mGreen, keyword.mBlue));
}

void CQZ_NamedColors::DefineSystemColors()
{
    for (int32_t i = 0; i < kQZ_SystemColorCount; ++i) {
        if (mSystemColors[i])
            continue;
        void*& slot = mColorsByName.GetValueSlot(LowerCased(kSystemColors[i].mName));
        if (!slot)
            slot = AddEntry(kSystemColors[i].mName, CQZ_Color());
        mSystemColors[i] = static_cast<CQZ_Color*>(slot);
    }
}

void CQZ_NamedColors::RefreshSystemColors()
{
    if (mSystemColorsRead.load(std::memory_order_acquire))
        ReadSystemColors();
}

// A system colour is read before anyone sees it; the check costs a few compares until they are read.
void CQZ_NamedColors::ReadSystemColorsBefore(const CQZ_Color* color) const
{
    if (!color || mSystemColorsRead.load(std::memory_order_acquire))
        return;
    for (const CQZ_Color* system : mSystemColors)
        if (system == color) {
            std::call_once(mSystemColorsOnce, [this] {
                ReadSystemColors();
                mSystemColorsRead.store(true, std::memory_order_release);
            });
            return;
        }
}

void CQZ_NamedColors::ReadSystemColors() const
{
    for (int32_t i = 0; i < kQZ_SystemColorCount; ++i)
        mSystemColors[i]->Assign(mReader(kSystemColors[i].mIndex));
}

// Made once, safely against two threads that ask first at the same moment, and never destroyed.
CQZ_NamedColors& QZ_GetNamedColors()
{
    static CQZ_NamedColors* table = [] {
        auto* made = new CQZ_NamedColors;
        made->DefineKeywords();
        made->DefineSystemColors();
        gNamedColors.store(made);
        return made;
    }();
    return *table;
}

CQZ_Color* QZ_LookupNamedColor(const wchar_t* name)
{
    return name ? QZ_GetNamedColors().Lookup(name) : nullptr;
}

CQZ_Color* QZ_FindNamedColor(const wchar_t* name)
{
    return QZ_LookupNamedColor(name);
}

CQZ_Color* QZ_NewColorByName(const wchar_t* name)
{
    CQZ_Color* color = QZ_LookupNamedColor(name);
    return color ? color->Clone() : nullptr;
}

void QZ_GetColorNames(CQZ_StringArray& names)
{
    QZ_GetNamedColors().AppendNames(names);
}

void QZ_RefreshSystemColors()
{
    if (CQZ_NamedColors* table = gNamedColors.load())
        table->RefreshSystemColors();
}
