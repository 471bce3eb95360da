// The configuration defaults of the main settings store, their registration and section "Misc".
#include <vector>

#include "QP_APIShim.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VApplication.h"

namespace {

// Section name that LoadDefaults passes as the last part of the key path. WriteProgramPath uses a
// different section, so the program path does not mix with these settings.
const wchar_t kDefaultsSection[] = L"Defaults";

// Keys and values are both text, whatever the setting means: flags are "TRUE" or "FALSE", numbers
// are written out, and lists are separated by semicolons. Row order matters because
// RegisterDefaults sets the values from top to bottom. ShowHorizontalRuler, like ShowSpace, stands
// here twice, first with "FALSE" and later with "TRUE", so changing the earlier row alone has no
// effect on the final default. Before adding a row, look for the key in the whole table.
const QZ_ConfigurationDefault kDefaults[] = {
    {kQZ_KeyAlwaysLockWithUI, L"FALSE"},
    {kQZ_KeyPedanticCommentParsing, L"FALSE"},
    {kQZ_KeyPedanticHTMLParsing, L"FALSE"},
    {L"ProduceAbsoluteURLsWhenCopying", L"TRUE"},
    {L"TreatEmptyLinesAsParagraphDelimitersWhenPasting", L"FALSE"},
    {L"TreatEmptyLinesAsParagraphDelimiters", L"TRUE"},
    {L"ProduceEmptyLinesAsParagraphDelimiters", L"TRUE"},
    {L"MaxLineWidthForASCII", L"80"},
    {L"LineWidthForASCIIRulers", L"80"},
    {kQZ_KeyExportTagsInUpperCase, L"TRUE"},
    {kQZ_KeyExportCSSPropertiesInLowerCase, L"TRUE"},
    {L"InventHTMLPropertiesForCSSProperties", L"TRUE"},
    {L"InventCSSPropertiesForDruneExtension", L"TRUE"},
    {L"NeverSaveIndexDotHTMLInWrapper", L"TRUE"},
    {L"RecycleOldFileWhenWrapperIsCreated", L"TRUE"},
    {L"KeepBackupFiles", L"FALSE"},
    {L"DisableImageFetching", L"FALSE"},
    {L"DisableStyleSheetFetching", L"FALSE"},
    {L"AutoSaveEmbeddedOnSave", L"TRUE"},
    {kQZ_KeyVerbose, L"FALSE"},
    {L"DocumentScaleFactor", L"1.0"},
    {L"Mailer", L"Shell"},
    {L"ShowLayoutGrid", L"FALSE"},
    {L"UseLayoutGrid", L"FALSE"},
    {kQZ_KeyLayoutGridWidth, L"5px"},
    {kQZ_KeyLayoutGridHeight, L"5px"},
    {kQZ_KeyLayoutGridMenuW, L"2px;3px;4px;5px;6px;7px;8px;9px;10px"},
    {kQZ_KeyLayoutGridMenuH, L"2px;3px;4px;5px;6px;7px;8px;9px;10px"},
    {L"SpellCheck", L"FALSE"},
    // Registered again below with "TRUE"; the later registration wins.
    {L"ShowSpace", L"FALSE"},
    {L"ShowHorizontalRuler", L"FALSE"},
    {L"ShowStaticFrames", L"FALSE"},
    {L"ShowBlockFrames", L"TRUE"},
    {L"ShowPageFrames", L"FALSE"},
    {L"ShowPageLayoutFrames", L"TRUE"},
    {L"ShowHotzones", L"FALSE"},
    {L"AutoloadSourceWindow", L"TRUE"},
    {L"ShowSpace", L"TRUE"},
    {L"ShowHiddenFrames", L"FALSE"},
    {L"ShowVerticalRuler", L"FALSE"},
    {L"ShowHorizontalRuler", L"TRUE"},
    {L"ShowVariables", L"FALSE"},
    {L"ShowTargets", L"FALSE"},
    {L"Pixel2PointFactor", L"1.3333333"},
    {L"SnapToSafeColor", L"FALSE"},
    {L"ToolbarBorderStyle", L"Solid"},
    {L"ToolbarBorderWidth", L"1px"},
    {L"ToolbarBorderColor", L"Black"},
    {L"DefaultTableCellBorderColor", L"Black"},
    {L"DefaultTableCellBorderWidth", L"1px"},
    {L"DefaultTableCellBorderStyle", L"Solid"},
    {L"DefaultTableCellPadding", L"0"},
    {L"DefaultTableBorderSpacing", L"0px"},
    {L"DefaultTableWidth", L"100%"},
    {L"EmptyUndoInfoAfterSave", L"FALSE"},
    {L"AutoUpdateStyles", L"FALSE"},
    {L"AutoShowBlockFramesWhenInsertingAbsolutePositionedObjects", L"TRUE"},
    {L"UseRulerGrid", L"TRUE"},
    {L"RulerUnit", L"in"},
    {L"ResizeUnit", L"px"},
    {L"DisplayHTMLTagInTagList", L"TRUE"},
    {L"DisplayBODYTagInTagList", L"TRUE"},
    {L"ShowAllTextLevelTagsInTagList", L"TRUE"},
    {L"ShowTagList", L"TRUE"},
    {L"ShowLongNamesInTagList", L"TRUE"},
    {kQZ_KeyFindMatchCase, L"TRUE"},
    {kQZ_KeyFindUnixStyle, L"FALSE"},
    {kQZ_KeyFindUseRegExp, L"FALSE"},
    {kQZ_KeyFindBackward, L"FALSE"},
    {kQZ_KeyFindString, L""},
    {L"ShowStatusbar", L"TRUE"},
    {kQZ_KeyRunAnimationsForever, L"TRUE"},
    {L"DisableJava", L"FALSE"},
    {kQZ_KeyRecentFileListSize, L"5"},
    {L"UseFixedPageWidth", L"FALSE"},
    {L"EnableElementPositioning", L"TRUE"},
    {L"EnableMarginCollapsing", L"TRUE"},
    {L"ShowGlyphsForPositionedObjects", L"FALSE"},
    {L"AnimationFrequency", L"50"},
    {L"CaretFrequency", L"600"},
    {L"BlinkFrequency", L"500"},
    {L"EditorSize", L"710 700"},
    {L"SaveEditorSizeOnResize", L"TRUE"},
    {L"OffensiveCursorHyperlinkHosts", L"www.example.com;www.example.net"},
    {kQZ_KeySiteExtensions, L"site"},
    {kQZ_KeySiteDatabaseExtensions, L"sitedb"},
    {kQZ_KeyTextFileExtensions, L"txt;text;ascii;h;cpp;c;m;dsp;ps"},
    {kQZ_KeyHTMLFileExtensions, L"htm;html;ht3"},
    {kQZ_KeyStyleSheetFileExtensions, L"css"},
    {kQZ_KeyStyleSheetTemplateFileExtensions, L"csst"},
    {kQZ_KeyURLShortcutFileExtensions, L"url"},
    {L"HTMLBlockTemplateFileExtensions", L"htmtable;htmapplet;htmform"},
    {L"JavaClassesPath", L"C:\\Temp\\JavaClasses\\"},
    {L"ViewZoomFactors", L"33%;50%;75%;100%;125%;133%;150%;200%;300%"},
    {L"WidthExamples", L"100px;5cm;50mm;2in;50%"},
    {L"HeightExamples", L"100px;5cm;50mm;2in;50%"},
    {L"TopExamples", L"100px;5cm;50mm;2in;50%"},
    {L"LeftExamples", L"100px;5cm;50mm;2in;50%"},
    {L"DefaultPageSize", L"Letter"},
    {L"HostLoginSavePassword", L"TRUE"},
    {L"ExportHTMLBorderPropertyForTables", L"FALSE"},
    {L"ShowFeatureButtons", L"TRUE"},
    {L"PreviewApplets", L"FALSE"},
    {L"PreviewImages", L"TRUE"},
    {L"PreviewForms", L"TRUE"},
    {L"PreviewTables", L"TRUE"},
    {L"PreviewStylesheets", L"TRUE"},
    {L"PreviewTemplates", L"TRUE"},
    {L"PreviewObjects", L"TRUE"},
    {L"PreviewDocuments", L"TRUE"},
    {L"PreviewBorders", L"TRUE"},
    {L"PreviewCellBorders", L"TRUE"},
    {L"PreviewStyles", L"TRUE"},
    {L"PreviewTOC", L"TRUE"},
    {L"PreviewIndex", L"TRUE"},
    {L"PreviewSelectorStyles", L"TRUE"},
    {L"SaveHTMLSamplesWithStylesheets", L"TRUE"},
    {L"MergeBodyRulesWithBodyTagWhenSavingStyleSheets", L"TRUE"},
    {L"SaveToWithoutStyleBlock", L"FALSE"},
    {L"SaveToWithoutStyleImports", L"FALSE"},
    {L"SaveToWithoutStylesProperties", L"position;z-index;"},
    {L"AutoGenerateTitleWhenSaving", L"TRUE"},
    {kQZ_KeyDefaultSaveMethodForFrameSets, L"compute-relative"},
    {L"DefaultSaveMethodForHyperlinks", L"compute-relative"},
    {L"DefaultSaveFileForJavaClasses", L"FALSE"},
    {L"DefaultSaveFileForImages", L"TRUE"},
    {L"DefaultSaveMethodForImages", L"compute-relative"},
    {L"DefaultSaveFileForCSSImports", L"FALSE"},
    {L"DefaultSaveMethodForCSSImports", L"compute-relative"},
    {L"DefaultSaveFileForLinkedStylesheets", L"FALSE"},
    {L"DefaultSaveMethodForLinkedStylesheets", L"compute-relative"},
    {L"MaxFamilyMenuItemCount", L"30"},
    {L"FontSizes", L"6pt;8pt;10pt;11pt;12pt;14pt;18pt;24pt;36pt;48pt;72pt;xx-small;x-small;small;medium;large;x-large;xx-large"},
    {L"EnableUserDefinedCharacterMenu", L"FALSE"},
    {L"CharacterMenu v3", L"#150;#151;#153;#169;#174"},
    {L"ZIndexMenu", L"-4;-3;-2;-1;auto;1;2;3;4"},
    {L"InsertBodyLevelPositionedBlockSample", L"<DIV top-level=TRUE style=\"z-index: auto; position: absolute; top: 50px; left: 50px; width: 200px; height: 200px;\"></DIV>"},
    {L"InsertPositionedBlockSample", L"<DIV style=\"z-index: auto; position: absolute; top: 50px; left: 50px; width: 200px; height: 200px;\"></DIV>"},
    {L"UndoChainThreshold", L"100"},
    {L"PageLayout", L"FALSE"},
    {L"ShowNonBorderedCells", L"FALSE"},
    {kQZ_KeySaveOriginalLinkAddresses, L"TRUE"},
    {L"RestoreWindowLayoutOnOpen", L"FALSE"},
    {L"StoreWindowLayoutOnSave", L"TRUE"},
    {L"DefaultStyleSheetTemplate", L"app:/Templates/StyleSheets/Standard/StyleSheet.csst"},
    {L"DefaultDocumentTemplate", L"app:/Templates/Documents/Standard/Document.htt"},
    {L"DefaultFramesetDocumentTemplate", L"app:/Templates/Documents/Standard/Frameset Document.htt"},
    {L"ReadOnly_ShowTagList", L"FALSE"},
    {L"ReadOnly_ShowHorizontalRuler", L"FALSE"},
    {L"ReadOnly_ShowVerticalRuler", L"FALSE"},
    {L"ReadOnly_ShowSpace", L"FALSE"},
    {L"UseLongColorList", L"TRUE"},
    {L"UseInnerResizeRectsForColumns", L"FALSE"},
    {L"UseInnerResizeRectsForRows", L"FALSE"},
    {L"UseOuterResizeRectsForColumns", L"TRUE"},
    {L"UseOuterResizeRectsForRows", L"TRUE"},
    {L"ListOnlyTrueTypeFonts", L"FALSE"},
    {kQZ_KeyLogFTPSession, L"TRUE"},
    {kQZ_KeyFTPTimeout, L"45"},
    {kQZ_KeyAnonymousFTPUser, L"ftp"},
    {kQZ_KeyAnonymousFTPPassword, L"anonymous"},
    {kQZ_KeySocketConnectTimeout, L"45"},
    {kQZ_KeySocketSendTimeout, L"45"},
    {kQZ_KeySocketReceiveTimeout, L"45"},
    {kQZ_KeyMaxTransferTime, L"300"},
    {kQZ_KeyDoHeadingTagConversion, L"TRUE"},
};

} // namespace

// Gives code outside this file access to the table, which is local to it. The count is written
// without a check, so the caller must pass a valid pointer. It is the number of rows, not of
// different keys: a key that is listed twice counts twice. Dividing the size of the array by the
// size of one row keeps the count right when rows are added or removed.
const QZ_ConfigurationDefault* QZ_GetConfigurationDefaults(int32_t* count)
{
    *count = static_cast<int32_t>(sizeof kDefaults / sizeof kDefaults[0]);
    // The array has static storage, so the pointer stays valid for the whole run and the caller
    // must not free it.
    return kDefaults;
}

// Sets the rows one after another in the store it is given, without choosing a key path or loading
// anything; LoadDefaults does both around this call. Since a later SetValue for the same key
// replaces the earlier one, ShowSpace is first "FALSE" and ends as "TRUE".
void CQZ_VApplication::RegisterDefaults(CQZ_SettingsStore& store)
{
    for (const QZ_ConfigurationDefault& entry : kDefaults)
        store.SetValue(entry.mKey, entry.mValue);
}

void CQZ_VApplication::LoadDefaults()
{
    // Taken by reference, so the key path and the values go into the main store itself and not
    // into a local copy, unlike the store in WriteProgramPath.
    CQZ_SettingsStore& store = QZ_GetSettingsStore();
    // The key path comes first because it tells the store which section the later Load has to
    // read.
    store.SetKeyPath(kQZ_ProductName, kQZ_MakerName, kDefaultsSection);
    // The defaults go in before Load so that stored settings can replace them, while a key with
    // nothing stored keeps its default. With the two calls swapped, SpellCheck stored as "TRUE"
    // would be set back to "FALSE" at each start.
    RegisterDefaults(store);
    store.Load();
}

void CQZ_VApplication::WriteProgramPath()
{
    // The store writes the section back as it goes out of scope, and only when the path differs from the stored one.
    CQZ_SettingsStore misc;
    // This store is separate from the main one, so pointing it at another section leaves the key
    // path set by LoadDefaults as it is.
    misc.SetKeyPath(kQZ_ProductName, kQZ_MakerName, kQZ_MiscSection);
    // Load has to run before SetValue: it brings in the stored path that the new one is compared
    // with, and it would otherwise read the old path over the new one.
    misc.Load();
    // Last step before the store goes out of scope; the write happens there, so no explicit save
    // call follows.
    misc.SetValue(kQZ_ProgramPathKey, GetProgramFile().GetFilePath());
}

// Asks for the path of the running program with a buffer that grows until the path fits. The
// returned length tells three cases apart: zero is a failure, less than the buffer size is a
// complete path, and a length equal to the buffer size means that the path was cut off. Callers
// must be ready for an empty string, which stands for the failure.
CQZ_String CQZ_VApplication::GetProgramFilePath()
{
    // MAX_PATH is just the starting size, 260 characters on Windows, and not a limit: longer paths
    // are handled by the loop.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        // The null module handle stands for the executable of the current process. The size is
        // given in characters, not bytes, and includes room for the terminating null.
        DWORD length = QP_GetModuleFileName(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // Must be tested before the comparison below, because zero is also less than the buffer
        // size and would pass for a complete path.
        if (length == 0)
            return CQZ_String();
        // On success the length leaves out the terminating null, so a path of 259 characters fits
        // a buffer of 260, while a result of 260 means that it was cut off. The length is passed
        // on, so the unused rest of the buffer does not get into the string.
        if (length < path.size())
            return CQZ_String(path.data(), static_cast<int32_t>(length));
        // Doubling gives 260, 520, 1040 and so on, which takes few rounds even for very long
        // paths. The old contents do not matter, as the next call fills the buffer from the start.
        path.resize(path.size() * 2);
    }
}
