// The built-in default style sheet: the rules every document is styled by, and the built-in definitions.
#include "QZ_CSSStyleSheet.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSRule.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSSimpleSelector.h"
#include "QZ_SettingsStore.h"
#include "QZ_VThreadLock.h"

// Turns a table of selector and declaration texts into the rules of the built-in default sheet,
// which the cascade puts beneath the rules of other sheets. BuildDefault walks the table; for each
// row it takes, one helper splits the selector text into steps, another splits the declaration
// text into properties, and the finished rule joins the sheet. The small parsers know just the
// notation of the table, not the whole of CSS. Once the rules are in, the sheet is flattened,
// given its built-in definitions and has its cascade built, in that order, so it is ready for
// queries when BuildDefault returns.
const wchar_t* const kDefaultStyleSheetURL = L"brelloc://default-style-sheet";
// Names the setting that decides whether the rows marked as prefix rules become rules.
// BuildDefault reads it while building, so a later change of the setting does not alter a sheet
// already built.
const wchar_t* const kUseDefaultPrefixRulesSetting = L"UseDefaultPrefixRules";

namespace {

// A rule of the default sheet: its selector and its declarations, written "name: value value; ...".
// A quoted value is one value with blanks; the prefix rules are made only with the setting.
struct DefaultRule
{
    // Steps are parted by exactly one blank, without a blank at either end, because MakeSelector
    // closes a step at each blank it meets.
    const wchar_t* mSelector;
    // A semicolon ends a declaration even between quotes, since AddDeclarations cuts the text
    // before AddValues looks at the quotes.
    const wchar_t* mDeclarations;
    bool mPrefixRule;
};

// The macros are string literals that the compiler joins to the literal before them, so the text
// in front must end in "; " or its last declaration would run into the first one here.
#define QZ_INPUT_FONT L"font-family: monospace; font-weight: normal; font-size: medium; font-style: normal"
#define QZ_HEADING L"page-break-after: avoid; text-tab-stops: repeat 8"

// The order of the rows matters: FlattenRules hands each rule's index to its flat rule, and
// SortByWeight settles equal weights by document order. A skipped prefix row takes no index, so
// ADDRESS is rule 74 with the prefix rules and rule 71 without them.
const DefaultRule kDefaultRules[] = {
    {L"HTML", L"", false},
    {L"BODY", L"font-family: \"Times New Roman\" serif; font-size: 12pt; next-page: page-with-header", false},
    {L"P", L"text-tab-stops: repeat 8; margin-top: 14pt; margin-bottom: 14pt", false},
    {L"LI P", L"", false},
    {L"TD P", L"", false},
    {L"HR", L"margin-top: 10px; margin-bottom: 10px; height: 0px; width: 100%; border-style: inset; border-width: 1px; "
            L"background-internal: Transparent; float: center noflow", false},
    {L"P.Normal", L"text-tab-stops: repeat 8; margin-top: 14pt; margin-bottom: 14pt", false},
    {L"P.Item", L"text-tab-stops: repeat 8; margin-top: 0pt; margin-bottom: 0pt", false},
    {L"P.Cell", L"text-tab-stops: repeat 8; margin-top: 0pt; margin-bottom: 0pt", false},
    {L"B", L"font-weight: bold", false},
    {L"BIG", L"font-size: larger", false},
    {L"BOX", L"text-decoration: box", false},
    {L"BLINK", L"text-decoration: blink", false},
    {L"HIDDEN", L"color: gray; text-hidden: on-printer", false},
    {L"I", L"font-style: italic", false},
    {L"O", L"text-decoration: overline", false},
    {L"STRIKE", L"text-decoration: line-through", false},
    {L"SCAPS", L"font-variant: small-caps", false},
    {L"SMALL", L"font-size: smaller", false},
    {L"SUB", L"vertical-align: sub", false},
    {L"SUP", L"vertical-align: super", false},
    {L"TT", L"font-family: monospace", false},
    {L"U", L"text-decoration: underline", false},
    {L"ACRONYM", L"", false},
    {L"ABBREV", L"", false},
    {L"AU", L"", false},
    {L"CITE", L"font-style: italic", false},
    {L"CODE", L"font-family: monospace", false},
    {L"DEL", L"", false},
    {L"DFN", L"", false},
    {L"EM", L"font-style: italic", false},
    {L"INS", L"", false},
    {L"KBD", L"font-family: monospace; font-weight: bold", false},
    {L"LANG", L"", false},
    {L"PERSON", L"", false},
    {L"Q", L"font-style: italic", false},
    {L"SAMP", L"font-family: monospace", false},
    {L"STRONG", L"font-weight: bold", false},
    {L"VAR", L"font-style: italic", false},
    {L"A", L"", false},
    {L"A:active", L"color: lime; text-decoration-underline: normal", false},
    {L"A:link", L"color: blue; text-decoration-underline: normal", false},
    {L"A:visited", L"color: red; text-decoration-underline: normal", false},
    {L"A:failed", L"color: gray; text-decoration-underline: normal", false},
    {L"A:target", L"", false},
    {L"A:active IMG", L"border: solid 2px lime", false},
    {L"A:failed IMG", L"border: solid 2px gray", false},
    {L"A:link IMG", L"border: solid 2px blue", false},
    {L"A:visited IMG", L"border: solid 2px red", false},
    {L"A IMG", L"", false},
    {L"H1", L"font-weight: bold; font-size: x-large; margin-top: 1em; margin-bottom: 0.5em; " QZ_HEADING, false},
    {L"H2", L"font-weight: bold; font-size: large; margin-top: 0.5em; margin-bottom: 0.5em; " QZ_HEADING, false},
    {L"H3", L"font-weight: bold; font-size: medium; margin-top: 0.5em; margin-bottom: 0.5em; " QZ_HEADING, false},
    {L"H4", L"font-weight: bold; margin-top: 0.5em; margin-bottom: 0.5em; " QZ_HEADING, false},
    {L"H5", L"font-weight: bold; font-size: x-small; margin-top: 0.5em; " QZ_HEADING, false},
    {L"H6", L"font-weight: bold; font-size: xx-small; margin-top: 0.5em; " QZ_HEADING, false},
    {L"P.Heading1", L"font-weight: bold; font-size: x-large; margin-top: 1em; margin-bottom: 0.5em; " QZ_HEADING, false},
    {L"P.Heading2", L"font-weight: bold; font-size: large; margin-top: 0.5em; margin-bottom: 0.5em; " QZ_HEADING, false},
    {L"P.Heading3", L"font-weight: bold; font-size: medium; margin-top: 0.5em; margin-bottom: 0.5em; " QZ_HEADING, false},
    {L"P.Heading4", L"font-weight: bold; margin-top: 0.5em; margin-bottom: 0.5em; " QZ_HEADING, false},
    {L"P.Heading5", L"font-weight: bold; font-size: x-small; margin-top: 0.5em; " QZ_HEADING, false},
    {L"P.Heading6", L"font-weight: bold; font-size: xx-small; margin-top: 0.5em; " QZ_HEADING, false},
    {L"UL", L"list-style-type: disc; display: block; margin-left: 20pt; margin-bottom: 14pt; margin-top: 14pt", false},
    {L"OL", L"list-style-type: decimal; display: block; margin-left: 20pt; margin-bottom: 14pt; margin-top: 14pt", false},
    {L"DL", L"display: block; margin-bottom: 14pt; margin-top: 14pt", false},
    {L"MENU", L"display: block; margin-left: 20pt; margin-bottom: 14pt; margin-top: 14pt", false},
    {L"DIR", L"list-style-type: disc; display: block; margin-left: 20pt; margin-bottom: 14pt; margin-top: 14pt", false},
    {L"LI", L"display: list-item", false},
    {L"DD", L"margin-left: 20pt", false},
    {L"DT", L"", false},
    {L"LH", L"font-style: italic", false},
    {L"UL LI", L"prefix: UL-PREFIX", true},
    {L"OL LI", L"prefix: OL-PREFIX", true},
    {L"DIR LI", L"prefix: DIR-PREFIX", true},
    {L"ADDRESS", L"font-style: italic; margin-left: 1em", false},
    {L"BLOCKQUOTE", L"margin-left: 2em", false},
    {L"CENTER", L"text-align: center", false},
    {L"DIV", L"", false},
    {L"NOTE", L"font-style: italic; margin-left: 1em", false},
    {L"LISTING", L"font-family: monospace", false},
    {L"PLAINTEXT", L"", false},
    {L"PRE", L"font-family: monospace; text-tab-stops: repeat 8", false},
    {L"XMP", L"font-family: monospace", false},
    {L"FIG", L"", false},
    {L"INPUT", L"", false},
    {L"INPUT-TEXT", L"border-style: beveled; border-width: 2px; height: 10px; width: 40px; color: WindowText; "
                    L"background-internal: Window; margin-left: 5px; margin-right: 5px; " QZ_INPUT_FONT, false},
    {L"INPUT-PASSWORD", L"border-style: beveled; border-width: 2px; height: 12pt; width: 40px; color: WindowText; "
                        L"background-internal: Window; margin-left: 5px; margin-right: 5px; " QZ_INPUT_FONT, false},
    {L"INPUT-CHECKBOX", L"height: 10px; width: 10px; margin-left: 5px; margin-right: 5px; text-align: center", false},
    {L"INPUT-RADIO", L"height: 10px; width: 10px; margin-left: 5px; margin-right: 5px; text-align: center", false},
    {L"INPUT-RANGE", L"border-style: single; border-width: 2px; height: 12pt; width: 40px; color: WindowText; "
                     L"background-internal: Window; margin-left: 5px; margin-right: 5px; " QZ_INPUT_FONT, false},
    {L"INPUT-SCRIBBLE", L"border-style: beveled; border-width: 2px; height: 12px; width: 12px; margin-left: 5px; "
                        L"margin-right: 5px; text-align: center", false},
    {L"INPUT-FILE", L"border-style: beveled; border-width: 2px; height: 10px; width: 40px; color: WindowText; "
                    L"background-internal: Window; margin-left: 5px; margin-right: 5px; " QZ_INPUT_FONT, false},
    {L"INPUT-HIDDEN", L"border-style: inset; border-width: 1px; height: 12pt; width: 40px; margin-left: 5px; "
                      L"margin-right: 5px; color: PushButtonText; background-internal: 3DFace; text-hidden: on-screen", false},
    {L"INPUT-SUBMIT", L"border-style: raised; border-width: 2px; height: 12pt; width: 40px; color: PushButtonText; "
                      L"background-internal: 3DFace; margin-left: 5px; margin-right: 5px; text-align: center", false},
    {L"INPUT-IMAGE", L"border-style: solid; border-width: 1px; margin-left: 5px; margin-right: 5px; text-align: center", false},
    {L"INPUT-RESET", L"border-style: raised; border-width: 2px; height: 12pt; width: 48pt; color: PushButtonText; "
                     L"background-internal: 3DFace; margin-left: 5px; margin-right: 5px; text-align: center", false},
    {L"INPUT-UNKNOWN", L"border-style: solid; border-width: 1px; height: 10pt; width: 48pt; color: black; "
                       L"background-internal: red; margin-left: 5px; margin-right: 5px; " QZ_INPUT_FONT, false},
    {L"SELECT", L"border-style: beveled; border-width: 2px; height: 10pt; width: 96pt; color: WindowText; "
                L"background-internal: Window; margin-left: 5px; margin-right: 5px; " QZ_INPUT_FONT, false},
    {L"SELECT-IMAGE", L"border-style: beveled; border-width: 2px; background-internal: gray; margin-left: 5px; "
                      L"margin-right: 5px", false},
    {L"TEXTAREA", L"border-style: beveled; border-width: 2px; height: 12pt; width: 100pt; color: WindowText; "
                  L"background-internal: Window; margin-left: 5px; margin-right: 5px; " QZ_INPUT_FONT, false},
    {L"TABLE", L"cell-padding: 1px; border-spacing: 2px; border-collapse: separate; empty-cells: borders", false},
    {L"TR", L"", false},
    {L"TH", L"font-weight: bold; text-align: center; cell-content-align: center", false},
    {L"TD", L"cell-content-align: center", false},
    {L"TD P", L"", false},
    {L"TH P", L"", false},
    {L"CAPTION", L"text-align: center; margin-top: 5pt; margin-bottom: 5pt", false},
    {L"CREDIT", L"font-style: italic; display: block; float: right outside of block bounds noflow; "
                L"vertical-align: outside bottom of block bounds", false},
    {L"UNKNOWN-TAG", L"background-internal: red; border: single; font-family: monospace; font-size: 10pt; "
                     L"vertical-align: baseline", false},
    {L"UNKNOWN-CHAR", L"background-internal: green; border: single; font-family: monospace; font-size: 10pt; "
                      L"vertical-align: baseline", false},
};

#undef QZ_INPUT_FONT
#undef QZ_HEADING

// Counts the rows of the table, the prefix rows included, so without the setting the sheet gets
// three rules fewer: 107 instead of 110.
constexpr int32_t kDefaultRuleCount = sizeof kDefaultRules / sizeof kDefaultRules[0];
// Adding or removing a row stops the build until this number is changed with it, which catches a
// row lost or doubled by accident.
static_assert(kDefaultRuleCount == 110, "the default sheet has 110 rules");

// One step "E", "E.class" or "E:pseudo-class".
CQZ_CSSSimpleSelector* MakeStep(const CQZ_String& text)
{
    // The slots hold the element, the class and the pseudo-class. "P.Heading1" fills the first
    // with "P" and the second with "Heading1"; "A:link" fills the first and the third.
    CQZ_String names[3];
    // Characters go to the element until a separator switches the slot; the separator itself is
    // not stored.
    int32_t part = 0;
    for (int32_t i = 0; i < text.GetLength(); ++i) {
        if (text[i] == L'.')
            part = 1;
        else if (text[i] == L':')
            part = 2;
        else
            names[part].AppendChar(text[i]);
    }
    return CQZ_CSSSimpleSelector::ConstructFromThreeNames(names[0], names[1], names[2]);
}

// Steps separated by blanks, the ancestor first.
CQZ_CSSSelector* MakeSelector(const CQZ_String& text)
{
    // Stays null until the first step is made, which tells the loop whether to construct the
    // selector or to append to it.
    CQZ_CSSSelector* selector = nullptr;
    int32_t start = 0;
    // The loop runs one position past the end, so that the end closes the last step as a blank
    // would. For "A:active IMG" the blank at 8 gives "A:active", start becomes 9, and the end at
    // 12 gives "IMG". The length test comes first and keeps the index 12 from being read.
    for (int32_t i = 0; i <= text.GetLength(); ++i) {
        if (i < text.GetLength() && text[i] != L' ')
            continue;
        CQZ_CSSSimpleSelector* step = MakeStep(text.Mid(start, i - start));
        if (selector)
            selector->Append(step);
        else
            selector = CQZ_CSSSelector::ConstructFromSimpleSelector(step);
        start = i + 1;
    }
    return selector;
}

// Values separated by blanks; a double-quoted value keeps its blanks.
void AddValues(CQZ_CSSProperty& property, const CQZ_String& text)
{
    // Collects the characters of the current value and is emptied after each one is handed over.
    CQZ_String value;
    bool quoted = false;
    for (int32_t i = 0; i <= text.GetLength(); ++i) {
        // A blank is supplied after the last character, so the final value is handed over by the
        // same branch as the others. This needs every quote to be closed, since inside quotes a
        // blank belongs to the value.
        wchar_t c = i < text.GetLength() ? text[i] : L' ';
        // Quotes only switch the mode and are left out of the value: "Times New Roman" followed by
        // serif gives the two values Times New Roman and serif.
        if (c == L'"') {
            quoted = !quoted;
        } else if (c != L' ' || quoted) {
            // Reached by a blank only within quotes.
            value.AppendChar(c);
        } else if (!value.IsEmpty()) {
            // The test for an empty value lets leading and repeated blanks pass without adding a
            // value, such as the blank after the colon of each declaration.
            property.AddValueText(value);
            value.Empty();
        }
    }
}

// "name: values" pieces separated by "; ".
void AddDeclarations(CQZ_CSSRule& rule, const CQZ_String& text)
{
    int32_t start = 0;
    for (int32_t i = 0; i <= text.GetLength(); ++i) {
        // As in MakeSelector, the position past the end closes the last piece, so the text needs
        // no final semicolon.
        if (i < text.GetLength() && text[i] != L';')
            continue;
        CQZ_String piece = text.Mid(start, i - start);
        start = i + 1;
        // The first colon parts the name from the values, and later ones would stay in the values.
        // A piece without a colon, such as the rest after a final semicolon, adds nothing.
        int32_t colon = piece.Find(L':');
        if (colon < 0)
            continue;
        CQZ_String name = piece.Left(colon);
        // The cut at the semicolon leaves the following blank at the front of the next piece: "
        // margin-top" must become "margin-top" before the factory sees it. Blanks before the colon
        // are not removed, so the table writes none.
        name.TrimLeft();
        CQZ_CSSProperty* property = QZ_CreateCSSProperty(name, CQZ_URL());
        AddValues(*property, piece.MidFrom(colon + 1));
        // Properties are added in the order of the text.
        rule.GetDeclarations().AddProperty(property);
    }
}

} // namespace

// Fills this sheet from the table and leaves its cascade built, so that the first query finds
// nothing stale unless the sheet is changed in between.
void CQZ_CSSStyleSheet::BuildDefault()
{
    SetURL(CQZ_URL(kDefaultStyleSheetURL, false));
    // Read once before the loop, so the prefix rows are either all taken or all left out.
    bool prefixRules = QZ_GetBoolSetting(kUseDefaultPrefixRulesSetting);
    for (const DefaultRule& row : kDefaultRules) {
        if (row.mPrefixRule && !prefixRules)
            continue;
        auto* rule = new CQZ_CSSRule;
        rule->SetSelector(MakeSelector(row.mSelector));
        AddDeclarations(*rule, row.mDeclarations);
        // The rule is added only when its selector and declarations are complete.
        AddRule(rule);
    }
    // Flattens unconditionally, whatever the stale flag says, then clears that flag;
    // RebuildCascade flattens again only if the flag has been set anew.
    FlattenRules();
    mDefinitions.AddBuiltInDefinitions();
    // This sheet is the default one: its cascade links no default sheet.
    CQZ_VThreadLockGuard guard;
    // The sorted list and its index are read under this lock by the queries, so they are also
    // built under it. RebuildCascade takes the same lock again through GatherImports and
    // FlattenIfStale, which requires a lock that lets its own thread in repeatedly.
    Lock(guard);
    // RebuildCascade is called directly because LockCascade would first ask GetDefault for the
    // very sheet being built here. Passing this sheet also keeps it out of its own list of linked
    // sheets, so its flat rules enter the sorted list once.
    RebuildCascade(this);
}
