// The keys of the main settings store that the program reads, each written once.
#pragma once

// Every settings section lives under HKEY_CURRENT_USER\Software\<maker>\<product>.
inline constexpr wchar_t kQZ_ProductName[] = L"Tessel";
inline constexpr wchar_t kQZ_MakerName[] = L"Brelloc";
// The section where a program of the maker keeps its own full path, under the key "Path".
inline constexpr wchar_t kQZ_MiscSection[] = L"Misc";
inline constexpr wchar_t kQZ_ProgramPathKey[] = L"Path";

// Registered in the configuration defaults table (QZ_VApplication_C_Defaults.cpp).
// The document view: its resize unit, scale and zoom choices, copies and tag list.
inline constexpr wchar_t kQZ_KeyResizeUnit[] = L"ResizeUnit";
inline constexpr wchar_t kQZ_KeyDocumentScaleFactor[] = L"DocumentScaleFactor";
inline constexpr wchar_t kQZ_KeyViewZoomFactors[] = L"ViewZoomFactors";
inline constexpr wchar_t kQZ_KeyProduceAbsoluteURLsWhenCopying[] = L"ProduceAbsoluteURLsWhenCopying";
inline constexpr wchar_t kQZ_KeyProduceEmptyLinesAsParagraphDelimiters[] = L"ProduceEmptyLinesAsParagraphDelimiters";
inline constexpr wchar_t kQZ_KeyMaxLineWidthForASCII[] = L"MaxLineWidthForASCII";
inline constexpr wchar_t kQZ_KeyLineWidthForASCIIRulers[] = L"LineWidthForASCIIRulers";
inline constexpr wchar_t kQZ_KeyDisplayHTMLTagInTagList[] = L"DisplayHTMLTagInTagList";
inline constexpr wchar_t kQZ_KeyDisplayBODYTagInTagList[] = L"DisplayBODYTagInTagList";
inline constexpr wchar_t kQZ_KeyAlwaysLockWithUI[] = L"AlwaysLockWithUI";
inline constexpr wchar_t kQZ_KeyVerbose[] = L"Verbose";
inline constexpr wchar_t kQZ_KeyExportTagsInUpperCase[] = L"ExportTagsInUpperCase";
inline constexpr wchar_t kQZ_KeyExportCSSPropertiesInLowerCase[] = L"ExportCSSPropertiesInLowerCase";
inline constexpr wchar_t kQZ_KeyDoHeadingTagConversion[] = L"DoHeadingTagConversion";
inline constexpr wchar_t kQZ_KeyPedanticHTMLParsing[] = L"PedanticHTMLParsing";
inline constexpr wchar_t kQZ_KeyPedanticCommentParsing[] = L"PedanticCommentParsing";
inline constexpr wchar_t kQZ_KeySiteExtensions[] = L"SiteExtensions";
inline constexpr wchar_t kQZ_KeySiteDatabaseExtensions[] = L"SiteDatabaseExtensions";
inline constexpr wchar_t kQZ_KeyTextFileExtensions[] = L"TextFileExtensions";
inline constexpr wchar_t kQZ_KeyHTMLFileExtensions[] = L"HTMLFileExtensions";
inline constexpr wchar_t kQZ_KeyStyleSheetFileExtensions[] = L"StyleSheetFileExtensions";
inline constexpr wchar_t kQZ_KeyStyleSheetTemplateFileExtensions[] = L"StyleSheetTemplateFileExtensions";
inline constexpr wchar_t kQZ_KeyURLShortcutFileExtensions[] = L"URLShortcutFileExtensions";
inline constexpr wchar_t kQZ_KeyDefaultSaveMethodForFrameSets[] = L"DefaultSaveMethodForFrameSets";
inline constexpr wchar_t kQZ_KeyPixel2PointFactor[] = L"Pixel2PointFactor";
inline constexpr wchar_t kQZ_KeyUseInnerResizeRectsForColumns[] = L"UseInnerResizeRectsForColumns";
inline constexpr wchar_t kQZ_KeyUseInnerResizeRectsForRows[] = L"UseInnerResizeRectsForRows";
inline constexpr wchar_t kQZ_KeyUseOuterResizeRectsForColumns[] = L"UseOuterResizeRectsForColumns";
inline constexpr wchar_t kQZ_KeyUseOuterResizeRectsForRows[] = L"UseOuterResizeRectsForRows";
inline constexpr wchar_t kQZ_KeyRunAnimationsForever[] = L"RunAnimationsForever";
// The find and replace state's strings and options.
inline constexpr wchar_t kQZ_KeyFindString[] = L"FindString";
inline constexpr wchar_t kQZ_KeyFindReplaceString[] = L"FindReplaceString";
inline constexpr wchar_t kQZ_KeyFindReplaceStringIsHTML[] = L"FindReplaceStringIsHTML";
inline constexpr wchar_t kQZ_KeyFindMatchCase[] = L"FindMatchCase";
inline constexpr wchar_t kQZ_KeyFindUnixStyle[] = L"FindUnixStyle";
inline constexpr wchar_t kQZ_KeyFindUseRegExp[] = L"FindUseRegExp";
inline constexpr wchar_t kQZ_KeyFindBackward[] = L"FindBackward";
// Operations the undo stack keeps before its oldest half goes.
inline constexpr wchar_t kQZ_KeyUndoChainThreshold[] = L"UndoChainThreshold";
// The HTML of the positioned block that Insert puts at the body level.
inline constexpr wchar_t kQZ_KeyInsertBodyLevelPositionedBlockSample[] = L"InsertBodyLevelPositionedBlockSample";
// Seconds a socket waits without progress before it gives up.
inline constexpr wchar_t kQZ_KeyRecentFileListSize[] = L"RecentFileListSize";
inline constexpr wchar_t kQZ_KeyAnonymousFTPUser[] = L"AnonymousFTPUser";
inline constexpr wchar_t kQZ_KeyAnonymousFTPPassword[] = L"AnonymousFTPPassword";
inline constexpr wchar_t kQZ_KeyFTPTimeout[] = L"FTPTimeout";
inline constexpr wchar_t kQZ_KeyLogFTPSession[] = L"LogFTPSession";
inline constexpr wchar_t kQZ_KeySiteLogFTPSession[] = L"SiteLogFTPSession";
inline constexpr wchar_t kQZ_KeySocketConnectTimeout[] = L"SocketConnectTimeout";
inline constexpr wchar_t kQZ_KeySocketSendTimeout[] = L"SocketSendTimeout";
inline constexpr wchar_t kQZ_KeySocketReceiveTimeout[] = L"SocketReceiveTimeout";
// Seconds a whole HTTP fetch or FTP transfer may take, however steadily its server sends.
inline constexpr wchar_t kQZ_KeyMaxTransferTime[] = L"MaxTransferTime";
// What a save writes: a backup of the old file, and what "save to" leaves out of the style sheets.
inline constexpr wchar_t kQZ_KeyKeepBackupFiles[] = L"KeepBackupFiles";
// A rewritten link keeps the address it was read with beside the new one ("original-src", "original-href").
inline constexpr wchar_t kQZ_KeySaveOriginalLinkAddresses[] = L"SaveOriginalLinkAddresses";
inline constexpr wchar_t kQZ_KeySaveToWithoutStyleBlock[] = L"SaveToWithoutStyleBlock";
inline constexpr wchar_t kQZ_KeySaveToWithoutStyleImports[] = L"SaveToWithoutStyleImports";
inline constexpr wchar_t kQZ_KeySaveToWithoutStylesProperties[] = L"SaveToWithoutStylesProperties";
inline constexpr wchar_t kQZ_KeySaveHTMLSamplesWithStylesheets[] = L"SaveHTMLSamplesWithStylesheets";
inline constexpr wchar_t kQZ_KeyMergeBodyRulesWithBodyTagWhenSavingStyleSheets[] =
    L"MergeBodyRulesWithBodyTagWhenSavingStyleSheets";
inline constexpr wchar_t kQZ_KeyInventHTMLPropertiesForCSSProperties[] = L"InventHTMLPropertiesForCSSProperties";
inline constexpr wchar_t kQZ_KeyInventCSSPropertiesForDruneExtension[] = L"InventCSSPropertiesForDruneExtension";
// Where a save puts a page and its linked files, and what it does around the save.
inline constexpr wchar_t kQZ_KeyNeverSaveIndexDotHTMLInWrapper[] = L"NeverSaveIndexDotHTMLInWrapper";
inline constexpr wchar_t kQZ_KeyRecycleOldFileWhenWrapperIsCreated[] = L"RecycleOldFileWhenWrapperIsCreated";
inline constexpr wchar_t kQZ_KeyAutoGenerateTitleWhenSaving[] = L"AutoGenerateTitleWhenSaving";
inline constexpr wchar_t kQZ_KeyStoreWindowLayoutOnSave[] = L"StoreWindowLayoutOnSave";
inline constexpr wchar_t kQZ_KeyAutoSaveEmbeddedOnSave[] = L"AutoSaveEmbeddedOnSave";
// The fetch events do nothing while these are true.
inline constexpr wchar_t kQZ_KeyDisableImageFetching[] = L"DisableImageFetching";
inline constexpr wchar_t kQZ_KeyDisableStyleSheetFetching[] = L"DisableStyleSheetFetching";

// What a new editor copies: automatic spelling and the view settings.
inline constexpr wchar_t kQZ_KeySpellCheck[] = L"SpellCheck";
inline constexpr wchar_t kQZ_KeyAutoloadSourceWindow[] = L"AutoloadSourceWindow";
inline constexpr wchar_t kQZ_KeyShowLayoutGrid[] = L"ShowLayoutGrid";
// The layout grid's cell (CSS lengths) and the choices of its toolbar fields, separated by ";".
inline constexpr wchar_t kQZ_KeyLayoutGridWidth[] = L"LayoutGridWidth";
inline constexpr wchar_t kQZ_KeyLayoutGridHeight[] = L"LayoutGridHeight";
inline constexpr wchar_t kQZ_KeyLayoutGridMenuW[] = L"LayoutGridMenuW";
inline constexpr wchar_t kQZ_KeyLayoutGridMenuH[] = L"LayoutGridMenuH";
inline constexpr wchar_t kQZ_KeyUseLayoutGrid[] = L"UseLayoutGrid";
inline constexpr wchar_t kQZ_KeyShowSpace[] = L"ShowSpace";
inline constexpr wchar_t kQZ_KeyReadOnlyShowSpace[] = L"ReadOnly_ShowSpace";
inline constexpr wchar_t kQZ_KeyShowHotzones[] = L"ShowHotzones";
inline constexpr wchar_t kQZ_KeyShowPageFrames[] = L"ShowPageFrames";
inline constexpr wchar_t kQZ_KeyShowPageLayoutFrames[] = L"ShowPageLayoutFrames";
inline constexpr wchar_t kQZ_KeyShowBlockFrames[] = L"ShowBlockFrames";
inline constexpr wchar_t kQZ_KeyShowStaticFrames[] = L"ShowStaticFrames";
inline constexpr wchar_t kQZ_KeyShowNonBorderedCells[] = L"ShowNonBorderedCells";
inline constexpr wchar_t kQZ_KeyShowHiddenFrames[] = L"ShowHiddenFrames";
inline constexpr wchar_t kQZ_KeyShowFeatureButtons[] = L"ShowFeatureButtons";
inline constexpr wchar_t kQZ_KeyShowVariables[] = L"ShowVariables";
inline constexpr wchar_t kQZ_KeyShowTargets[] = L"ShowTargets";
inline constexpr wchar_t kQZ_KeyPageLayout[] = L"PageLayout";
inline constexpr wchar_t kQZ_KeyUseFixedPageWidth[] = L"UseFixedPageWidth";
inline constexpr wchar_t kQZ_KeyEnableElementPositioning[] = L"EnableElementPositioning";
inline constexpr wchar_t kQZ_KeyEnableMarginCollapsing[] = L"EnableMarginCollapsing";
inline constexpr wchar_t kQZ_KeyShowGlyphsForPositionedObjects[] = L"ShowGlyphsForPositionedObjects";
// The template of a new document, and whether an opened document brings back its window layout.
inline constexpr wchar_t kQZ_KeyDefaultDocumentTemplate[] = L"DefaultDocumentTemplate";
inline constexpr wchar_t kQZ_KeyDefaultFramesetDocumentTemplate[] = L"DefaultFramesetDocumentTemplate";
inline constexpr wchar_t kQZ_KeyDefaultStyleSheetTemplate[] = L"DefaultStyleSheetTemplate";
// The opening commands: the Open chooser's folder, the last typed address and the home address.
inline constexpr wchar_t kQZ_KeyDefaultDocumentFolder[] = L"DefaultDocumentFolder";
inline constexpr wchar_t kQZ_KeyLastURL[] = L"LastURL";
inline constexpr wchar_t kQZ_KeyHomeAddress[] = L"Home";
inline constexpr wchar_t kQZ_KeyRestoreWindowLayoutOnOpen[] = L"RestoreWindowLayoutOnOpen";
// The main frame's size and status bar, and what an edit frame shows (the "ReadOnly_" keys for read-only editors).
inline constexpr wchar_t kQZ_KeyEditorSize[] = L"EditorSize";
inline constexpr wchar_t kQZ_KeySaveEditorSizeOnResize[] = L"SaveEditorSizeOnResize";
inline constexpr wchar_t kQZ_KeyShowStatusbar[] = L"ShowStatusbar";
inline constexpr wchar_t kQZ_KeyShowTagList[] = L"ShowTagList";
inline constexpr wchar_t kQZ_KeyShowVerticalRuler[] = L"ShowVerticalRuler";
inline constexpr wchar_t kQZ_KeyShowHorizontalRuler[] = L"ShowHorizontalRuler";
inline constexpr wchar_t kQZ_KeyReadOnlyShowTagList[] = L"ReadOnly_ShowTagList";
inline constexpr wchar_t kQZ_KeyReadOnlyShowVerticalRuler[] = L"ReadOnly_ShowVerticalRuler";
inline constexpr wchar_t kQZ_KeyReadOnlyShowHorizontalRuler[] = L"ReadOnly_ShowHorizontalRuler";
// The Insert menu's Character submenu lists the user's own characters when this is true.
inline constexpr wchar_t kQZ_KeyEnableUserDefinedCharacterMenu[] = L"EnableUserDefinedCharacterMenu";

// Read but deliberately not registered: absent, they read as their built-in defaults.
// Draws every table resize rectangle; the debug-switch store has a key of the same purpose.
inline constexpr wchar_t kQZ_KeyDebugDrawColumnResizeRects[] = L"Debug_DrawColumnResizeRects";
inline constexpr wchar_t kQZ_DebugSwitchDrawColumnResizeRects[] = L"DrawColumnResizeRects";
inline constexpr wchar_t kQZ_KeySimulateThreads[] = L"SimulateThreads";
inline constexpr wchar_t kQZ_KeyUseDefaultPrefixRules[] = L"UseDefaultPrefixRules";
// Foreign documents go through the converter only when this is true.
inline constexpr wchar_t kQZ_KeyDeveloper[] = L"Developer";
// The bookmarks are the system's favorites when this is true.
inline constexpr wchar_t kQZ_KeyUseIEBookmarks[] = L"UseIEBookmarks";
// Hidden text on screen and on paper: false until stored.
inline constexpr wchar_t kQZ_KeyShowHiddenOnScreenText[] = L"ShowHiddenOnScreenText";
inline constexpr wchar_t kQZ_KeyHideHiddenOnPrinterText[] = L"HideHiddenOnPrinterText";
// Milliseconds between the idle work's style-sheet checks; absent or 0 or less means 200.
inline constexpr wchar_t kQZ_KeyIdleFrequency[] = L"IdleFrequency";
// Milliseconds between an editor's progress refreshes; absent or 0 or less means 200.
inline constexpr wchar_t kQZ_KeyStatusFrequency[] = L"StatusFrequency";
// Milliseconds between the views' caret blinks, text blinks and animation steps (registered 600, 500 and 50).
inline constexpr wchar_t kQZ_KeyCaretFrequency[] = L"CaretFrequency";
inline constexpr wchar_t kQZ_KeyBlinkFrequency[] = L"BlinkFrequency";
inline constexpr wchar_t kQZ_KeyAnimationFrequency[] = L"AnimationFrequency";
// Milliseconds before the first mouse repeat while the button is held, and between repeats: 300 and 100 when absent.
inline constexpr wchar_t kQZ_KeyMouseDownTimerStartDelay[] = L"MouseDownTimerStartDelay";
inline constexpr wchar_t kQZ_KeyMouseDownTimerFrequency[] = L"MouseDownTimerFrequency";
// A save empties the undo chain when this is true.
inline constexpr wchar_t kQZ_KeyEmptyUndoInfoAfterSave[] = L"EmptyUndoInfoAfterSave";
inline constexpr const wchar_t* kQZ_UnregisteredKeys[] = {kQZ_KeySimulateThreads, kQZ_KeyUseDefaultPrefixRules,
                                                          kQZ_KeyDeveloper, kQZ_KeyUseIEBookmarks,
                                                          kQZ_KeyShowHiddenOnScreenText,
                                                          kQZ_KeyHideHiddenOnPrinterText, kQZ_KeyIdleFrequency,
                                                          kQZ_KeyStatusFrequency, kQZ_KeyMouseDownTimerStartDelay,
                                                          kQZ_KeyMouseDownTimerFrequency};
