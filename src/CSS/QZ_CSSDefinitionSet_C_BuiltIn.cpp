// The built-in @page, @frame and @template definitions, and the prefix template built from a list style.
#include "QZ_CSSDefinitionSet.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_ExportContext.h"
#include "QZ_FailedURL.h"
#include "QZ_Stream.h"
#include "QZ_URL.h"

namespace {

// One declaration of a built-in definition; rows of one definition follow each other, and a
// definition without declarations has one row without a property. Values are separated by "|".
struct BuiltInRow
{
    int32_t mKind;
    // Values of other rows refer to definitions by this name: a page's frames are frame names, its
    // header and footer template names, its next-page a page name. Renaming a definition means
    // changing those values too. By these names front-page leads to left-page, and left-page and
    // right-page then alternate.
    const wchar_t* mDefinition;
    // Null in the single row of a definition without declarations; mValues isn't read then.
    const wchar_t* mProperty;
    const wchar_t* mValues;
};

constexpr int32_t P = CQZ_CSSDefinition::kKindPage;
constexpr int32_t F = CQZ_CSSDefinition::kKindFrame;
constexpr int32_t T = CQZ_CSSDefinition::kKindTemplate;

// Rows are read from top to bottom, and a change of kind or name starts a new definition. The five
// rows of "page" make one page with five declarations, while the frame "header" and the template
// "header" are two definitions because their kinds differ. A row put outside its group would start
// a second definition of that name, and in the name maps the later one replaces the earlier.
const BuiltInRow kBuiltInRows[] = {
    {P, L"page", L"caption", L"Standard Page"},
    {P, L"page", L"size", L"Default"},
    {P, L"page", L"frames", L"body"},
    {P, L"page", L"layout", L"row"},
    {P, L"page", L"next-page", L"page"},
    {P, L"page-with-header", L"caption", L"Standard Page With Header"},
    {P, L"page-with-header", L"size", L"Default"},
    {P, L"page-with-header", L"frames", L"body-with-header"},
    {P, L"page-with-header", L"layout", L"row"},
    {P, L"page-with-header", L"header", L"header"},
    {P, L"page-with-header", L"footer", L"footer"},
    {P, L"page-with-header", L"next-page", L"page-with-header"},
    {P, L"front-page", L"caption", L"Standard Front Page"},
    {P, L"front-page", L"size", L"Default"},
    {P, L"front-page", L"frames", L"front-page-body"},
    {P, L"front-page", L"layout", L"row"},
    {P, L"front-page", L"next-page", L"left-page"},
    {P, L"left-page", L"caption", L"Standard Left Page"},
    {P, L"left-page", L"size", L"Default"},
    {P, L"left-page", L"frames", L"body-with-header"},
    {P, L"left-page", L"layout", L"row"},
    {P, L"left-page", L"header", L"left-header"},
    {P, L"left-page", L"footer", L"left-footer"},
    {P, L"left-page", L"next-page", L"right-page"},
    {P, L"right-page", L"caption", L"Standard Right Page"},
    {P, L"right-page", L"size", L"Default"},
    {P, L"right-page", L"frames", L"body-with-header"},
    {P, L"right-page", L"layout", L"row"},
    {P, L"right-page", L"header", L"right-header"},
    {P, L"right-page", L"footer", L"right-footer"},
    {P, L"right-page", L"next-page", L"left-page"},
    {P, L"right-page", L"binding-margin", L"0.25in"},

    {F, L"body", L"margin-left", L"0.5in"},
    {F, L"body", L"margin-right", L"0.5in"},
    {F, L"body", L"margin-top", L"0.25in"},
    {F, L"body", L"margin-bottom", L"0.25in"},
    {F, L"body", L"layout", L"column"},
    {F, L"body", L"frames", L"text"},
    {F, L"front-page-body", L"margin-left", L"0.5in"},
    {F, L"front-page-body", L"margin-right", L"0.5in"},
    {F, L"front-page-body", L"margin-top", L"0.25in"},
    {F, L"front-page-body", L"margin-bottom", L"0.25in"},
    {F, L"front-page-body", L"flow", L"body"},
    {F, L"body-with-header", L"margin-left", L"0.5in"},
    {F, L"body-with-header", L"margin-right", L"0.5in"},
    {F, L"body-with-header", L"margin-top", L"0.25in"},
    {F, L"body-with-header", L"margin-bottom", L"0.25in"},
    {F, L"body-with-header", L"binding-margin", L"0.4in"},
    {F, L"body-with-header", L"layout", L"column"},
    {F, L"body-with-header", L"frames", L"header|text|footer"},
    {F, L"text", L"flow", L"body"},
    {F, L"header", L"flow", L"header"},
    {F, L"header", L"height", L"0.8in"},
    {F, L"header", L"margin-top", L"0.0in"},
    {F, L"header", L"margin-bottom", L"0.2in"},
    {F, L"footer", L"flow", L"footer"},
    {F, L"footer", L"height", L"0.8in"},
    {F, L"footer", L"margin-top", L"0.2in"},
    {F, L"footer", L"margin-bottom", L"0.0in"},
    {F, L"column", L"layout", L"column"},
    {F, L"columns-frame", L"layout", L"row"},
    {F, L"scroll-view", L"background-color", L"white"},
    {F, L"clip-view", nullptr, nullptr},
    {F, L"vertical-scroll-bar", L"background-color", L"Scrollbar"},
    {F, L"vertical-scroll-bar", L"width", L"16px"},
    {F, L"horizontal-scroll-bar", L"background-color", L"Scrollbar"},
    {F, L"horizontal-scroll-bar", L"height", L"16px"},
    {F, L"scroll-bar-button", L"border-style", L"raised"},
    {F, L"scroll-bar-button", L"border-width", L"2px"},
    {F, L"scroll-bar-button", L"background-color", L"3DFace"},
    {F, L"scroll-bar-handle", L"border-style", L"raised"},
    {F, L"scroll-bar-handle", L"border-width", L"2px"},
    {F, L"scroll-bar-handle", L"background-color", L"3DFace"},

    {T, L"header", L"category", L"header"},
    {T, L"header", L"caption", L"Standard Header"},
    {T, L"header", L"format", L""},
    {T, L"header", L"text-align", L"center"},
    {T, L"header", L"text-tab-stops", L"tab-stop(right, normal, 100%)"},
    {T, L"center-header", L"category", L"header"},
    {T, L"center-header", L"caption", L"Standard Center Header"},
    {T, L"center-header", L"format", L"- <format-variable name=\"title\"> -"},
    {T, L"center-header", L"text-align", L"center"},
    {T, L"center-header", L"text-tab-stops", L"tab-stop(right, normal, 100%)"},
    {T, L"left-header", L"category", L"header"},
    {T, L"left-header", L"caption", L"Standard Left Page Header"},
    {T, L"left-header", L"format", L"<format-variable name=\"title\">"},
    {T, L"left-header", L"text-align", L"left"},
    {T, L"left-header", L"text-tab-stops", L"tab-stop(right, normal, 100%)"},
    {T, L"right-header", L"category", L"header"},
    {T, L"right-header", L"caption", L"Standard Right Page Header"},
    {T, L"right-header", L"format", L"&#9;<format-variable name=\"title\">"},
    {T, L"right-header", L"text-align", L"left"},
    {T, L"right-header", L"text-tab-stops", L"tab-stop(right, normal, 100%)"},
    {T, L"footer", L"category", L"footer"},
    {T, L"footer", L"caption", L"Standard Footer"},
    {T, L"footer", L"format", L""},
    {T, L"footer", L"text-align", L"left"},
    {T, L"footer", L"text-tab-stops", L"tab-stop(right, normal, 100%)"},
    {T, L"center-footer", L"category", L"footer"},
    {T, L"center-footer", L"caption", L"Standard Center Footer"},
    {T, L"center-footer", L"format",
     L"<format-variable name=\"title\" format=arabic>&#9;Page <format-variable name=\"page-number\" format=arabic> of "
     L"<format-variable name=\"page-count\" format=arabic>"},
    {T, L"center-footer", L"text-align", L"left"},
    {T, L"center-footer", L"text-tab-stops", L"tab-stop(right, normal, 100%)"},
    {T, L"left-footer", L"category", L"footer"},
    {T, L"left-footer", L"caption", L"Standard Left Page Footer"},
    {T, L"left-footer", L"format",
     L"Page <format-variable name=\"page-number\" format=arabic> of <format-variable name=\"page-count\" format=arabic>"},
    {T, L"left-footer", L"text-align", L"left"},
    {T, L"left-footer", L"text-tab-stops", L"tab-stop(right, normal, 100%)"},
    {T, L"right-footer", L"category", L"footer"},
    {T, L"right-footer", L"caption", L"Standard Right Page Footer"},
    {T, L"right-footer", L"format",
     L"&#9;Page <format-variable name=\"page-number\" format=arabic> of <format-variable name=\"page-count\" "
     L"format=arabic>"},
    {T, L"right-footer", L"text-align", L"left"},
    {T, L"right-footer", L"text-tab-stops", L"tab-stop(right, normal, 100%)"},
    {T, L"OL-PREFIX", L"category", L"prefix"},
    {T, L"OL-PREFIX", L"caption", L"Standard Ordered List Prefix"},
    {T, L"OL-PREFIX", L"float", L"left|outside|block"},
    {T, L"OL-PREFIX", L"margin-right", L"5px"},
    {T, L"OL-PREFIX", L"format", L"<format-variable name=\"block-index\" format=arabic>"},
    {T, L"UL-PREFIX", L"category", L"prefix"},
    {T, L"UL-PREFIX", L"caption", L"Standard Unordered List Prefix"},
    {T, L"UL-PREFIX", L"float", L"left|outside|block"},
    {T, L"UL-PREFIX", L"margin-right", L"5px"},
    {T, L"UL-PREFIX", L"format", L"<symbol name=bullet>"},
    {T, L"DIR-PREFIX", L"category", L"prefix"},
    {T, L"DIR-PREFIX", L"caption", L"Standard Directory Prefix"},
    {T, L"DIR-PREFIX", L"float", L"left|outside|block"},
    {T, L"DIR-PREFIX", L"margin-right", L"5px"},
    {T, L"DIR-PREFIX", L"format", L"<symbol name=folder>"},
};

// The HTML of the built-in templates is resolved against this base.
const wchar_t* const kBuiltInFormatBase = L"file://c:/";

// The prefix of each list-style-type (the list property's type codes); none and unset give none.
const wchar_t* const kListStyleFormats[] = {
    nullptr,
    L"<symbol name=bullet>",
    L"<symbol name=circle>",
    L"<symbol name=square>",
    L"<format-variable name=\"block-index\" format=arabic>",
    L"<format-variable name=\"block-index\" format=lower-roman>",
    L"<format-variable name=\"block-index\" format=upper-roman>",
    L"<format-variable name=\"block-index\" format=lower-alpha>",
    L"<format-variable name=\"block-index\" format=upper-alpha>",
};

// Nine entries, so the indexes run from 0 to 8; MarkerFormat leaves out 0, which has no format.
constexpr int32_t kListStyleFormatCount = sizeof kListStyleFormats / sizeof kListStyleFormats[0];
// The one mPosition value that puts the marker inside; any other counts as outside.
constexpr int32_t kListStyleInside = 1;

// Any kind other than page and frame gives a template, so the caller has to pass one of the three.
// The caller owns the result.
CQZ_CSSDefinition* MakeDefinition(int32_t kind, const wchar_t* name)
{
    CQZ_CSSDefinition* definition = nullptr;
    if (kind == CQZ_CSSDefinition::kKindPage)
        definition = new CQZ_CSSDefinition_S_Page;
    else if (kind == CQZ_CSSDefinition::kKindFrame)
        definition = new CQZ_CSSDefinition_S_Frame;
    else
        definition = new CQZ_CSSDefinition_S_Template;
    definition->SetName(name);
    return definition;
}

// True for the first row, and where the kind or the name differs from the row before. The null
// test has to come first, since the other two read the previous row.
bool StartsDefinition(const BuiltInRow& row, const BuiltInRow* previous)
{
    // Wrapping one name in a CQZ_String compares the text; comparing the two pointers would depend
    // on whether equal literals share storage.
    return !previous || previous->mKind != row.mKind || CQZ_String(previous->mDefinition) != row.mDefinition;
}

// "<img src=" and the URL as a double-quoted, escaped attribute value, so that no URL from a
// style sheet can add mark-up to the fragment.
CQZ_String MakeImageFormat(const CQZ_URL& url)
{
    // The fragment is written through an export context into a memory stream, so that WriteQuoted
    // does the quoting and escaping.
    CQZ_Stream stream;
    stream.OpenMemory();
    CQZ_ExportContext context;
    context.SetStream(&stream);
    context.Write(L"<img src=");
    context.WriteQuoted(url.GetText());
    context.Write(L">");
    // Writing leaves the position at the end, so the stream has to go back to the start before it
    // is read.
    stream.Rewind();
    CQZ_String text;
    stream.ReadAll(text);
    return text;
}

// The format of a list style's marker: its image (which then resolves against the document's
// base), else its type's symbol or number; empty without one.
CQZ_String MarkerFormat(const CQZ_CSSListStyleValue& style, bool& image)
{
    // The image counts only if the style has a URL and QZ_FindFailedURL finds nothing for it. The
    // flag is written on each call and tells the caller whether the result needs a base URL.
    image = style.mImageURL && !QZ_FindFailedURL(*style.mImageURL);
    if (image)
        return MakeImageFormat(*style.mImageURL);
    // Index 0 and types outside the table give no marker, and the test keeps the index in range.
    // Type 4 gives the block index in arabic digits, type 8 in upper-case letters.
    if (style.mType > 0 && style.mType < kListStyleFormatCount)
        return CQZ_String(kListStyleFormats[style.mType]);
    return CQZ_String();
}

const wchar_t* MarkerSide(const CQZ_CSSListStyleValue& style)
{
    return style.mPosition == kListStyleInside ? L"left|inside|block" : L"left|outside|block";
}

} // namespace

// Walks the rows with two pieces of state, the definition being filled and the row before. It
// appends without looking for names that exist already. A later definition of a name replaces an
// earlier one in the name maps, so a document's own definitions have to come in after this call to
// win over the built-in ones.
void CQZ_CSSDefinitionSet::AddBuiltInDefinitions()
{
    CQZ_URL formatBase(kBuiltInFormatBase, false);
    CQZ_CSSDefinition* definition = nullptr;
    const BuiltInRow* previous = nullptr;
    for (const BuiltInRow& row : kBuiltInRows) {
        // For the first row previous is null, so definition is set before the first AddProperty.
        if (StartsDefinition(row, previous)) {
            definition = MakeDefinition(row.mKind, row.mDefinition);
            // The set owns the definition from here on; the pointer stays in use to add the
            // declarations of the rows that follow.
            Add(definition);
        }
        previous = &row;
        // The clip-view row skips this: its definition exists but has no declarations.
        if (row.mProperty)
            definition->AddProperty(QZ_CreateCSSDeclaration(row.mProperty, row.mValues, formatBase));
    }
}

// Adds to the declarations already there, so it expects a new template. It sets no name; the
// caller has to do that if the template is to be found by name.
void CQZ_CSSDefinition_S_Template::BuildFromListStyle(const CQZ_CSSListStyleValue& style, const CQZ_URL& baseURL)
{
    bool image = false;
    const CQZ_String marker = MarkerFormat(style, image);
    // Without a usable image or a type with a format, the template gets no format declaration, but
    // float and margin are still added.
    if (!marker.IsEmpty()) {
        // An image gets the base URL its relative address resolves against; a symbol or number
        // needs none and gets an empty one.
        CQZ_CSSProperty* format = QZ_CreateCSSDeclaration(L"format", nullptr, image ? baseURL : CQZ_URL());
        // The marker goes in as one value text. In the values argument a "|" separates values, and
        // an image URL may contain one.
        format->AddValueText(marker.GetText());
        AddProperty(format);
    }
    AddProperty(QZ_CreateCSSDeclaration(L"float", MarkerSide(style), CQZ_URL()));
    AddProperty(QZ_CreateCSSDeclaration(L"margin-right", L"5px", CQZ_URL()));
}

// Joins what BuildFromListStyle depends on: the side, the marker and, for an image, the base. An
// outside bullet gives "left|outside|block", a line break and the bullet's format. The 5px margin
// is left out because it is the same for every style; whatever else the template comes to take
// from the style has to go into the key too.
CQZ_String CQZ_CSSDefinition_S_Template::GetListStyleKey(const CQZ_CSSListStyleValue& style, const CQZ_URL& baseURL)
{
    bool image = false;
    CQZ_String key(MarkerSide(style));
    key += L"\n";
    key += MarkerFormat(style, image);
    // The base counts for images alone, so two bullet styles from documents with different bases
    // get the same key.
    if (image) {
        key += L"\n";
        key += baseURL.GetText();
    }
    return key;
}
