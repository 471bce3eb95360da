// The file kinds told by extension, with their setting-driven lists, icon ids and kind names.
#include "QZ_FileName.h"

#include "QZ_SettingsKeys.h"
#include "QZ_StringList.h"

namespace {

struct KindRule
{
    const wchar_t* mSetting; // null: the built-in extensions only
    const wchar_t* mDefaults[6];
};

const KindRule kURLShortcut = {kQZ_KeyURLShortcutFileExtensions, {L"url"}};
const KindRule kHTMLFile = {kQZ_KeyHTMLFileExtensions, {L"htm", L"html"}};
const KindRule kDocumentTemplate = {nullptr, {L"htt", L"htmlt"}};
const KindRule kImageFile = {nullptr, {L"gif", L"jpg", L"jpeg", L"bmp", L"png"}};
const KindRule kStyleSheet = {kQZ_KeyStyleSheetFileExtensions, {L"css"}};
const KindRule kStyleSheetTemplate = {kQZ_KeyStyleSheetTemplateFileExtensions, {L"csst"}};
const KindRule kTableTemplate = {nullptr, {L"htmtable", L"htmltable"}};
const KindRule kFormTemplate = {nullptr, {L"htmform", L"htmlform"}};
const KindRule kSiteDatabase = {kQZ_KeySiteDatabaseExtensions, {L"sitedb", L"bookdb"}};
const KindRule kAppletTemplate = {nullptr, {L"htmapplet", L"htmlapplet"}};
const KindRule kObjectTemplate = {nullptr, {L"htmobject", L"htmlobject"}};
const KindRule kSnippet = {nullptr, {L"htmsnippet", L"htmlsnippet"}};
const KindRule kTextFile = {kQZ_KeyTextFileExtensions, {L"txt"}};

bool IsDefaultExtension(const CQZ_String& extension, const KindRule& rule)
{
    for (const wchar_t* known : rule.mDefaults)
        if (known && extension.EqualNoCase(known))
            return true;
    return false;
}

// An empty item of the setting names no extension, so a setting of only empty items names none.
bool HasKind(const CQZ_String& extension, const KindRule& rule)
{
    CQZ_StringList listed;
    if (rule.mSetting)
        listed.LoadFromSetting(rule.mSetting, true, L";");
    listed.RemoveNoCase(L"");
    if (listed.GetSize() == 0)
        return IsDefaultExtension(extension, rule);
    return listed.FindNoCase(extension) != nullptr;
}

struct KindIcon
{
    bool (CQZ_FileName::*mTest)() const;
    int32_t mIconId;
    const wchar_t* mName; // null: the extension itself
};

const KindIcon kKindIcons[] = {
    {&CQZ_FileName::IsDocumentTemplate, 1113, L"Document Template"},
    {&CQZ_FileName::IsFormTemplate, 1114, L"Form Template"},
    {&CQZ_FileName::IsAppletTemplate, 1115, L"Applet Template"},
    {&CQZ_FileName::IsObjectTemplate, 1116, L"ActiveX Template"},
    {&CQZ_FileName::IsTableTemplate, 1117, L"Table Template"},
    {&CQZ_FileName::IsHTMLFile, 1112, L"HTML Document"},
    {&CQZ_FileName::IsStyleSheet, 1118, L"Style Sheet"},
    {&CQZ_FileName::IsStyleSheetTemplate, 1119, nullptr},
    {&CQZ_FileName::IsImageFile, 1120, L"Image"},
};
constexpr int32_t kOtherIconId = 1111;

const KindIcon* FindKindIcon(const CQZ_FileName& name)
{
    for (const KindIcon& kind : kKindIcons)
        if ((name.*kind.mTest)())
            return &kind;
    return nullptr;
}

} // namespace

bool CQZ_FileName::IsURLShortcut() const { return HasKind(mExtension, kURLShortcut); }
bool CQZ_FileName::IsHTMLFile() const { return HasKind(mExtension, kHTMLFile); }
bool CQZ_FileName::IsDocumentTemplate() const { return HasKind(mExtension, kDocumentTemplate); }
bool CQZ_FileName::IsImageFile() const { return HasKind(mExtension, kImageFile); }
bool CQZ_FileName::IsStyleSheet() const { return HasKind(mExtension, kStyleSheet); }
bool CQZ_FileName::IsStyleSheetTemplate() const { return HasKind(mExtension, kStyleSheetTemplate); }
bool CQZ_FileName::IsTableTemplate() const { return HasKind(mExtension, kTableTemplate); }
bool CQZ_FileName::IsFormTemplate() const { return HasKind(mExtension, kFormTemplate); }
bool CQZ_FileName::IsSiteDatabase() const { return HasKind(mExtension, kSiteDatabase); }
bool CQZ_FileName::IsAppletTemplate() const { return HasKind(mExtension, kAppletTemplate); }
bool CQZ_FileName::IsObjectTemplate() const { return HasKind(mExtension, kObjectTemplate); }
bool CQZ_FileName::IsSnippet() const { return HasKind(mExtension, kSnippet); }
bool CQZ_FileName::IsTextFile() const { return HasKind(mExtension, kTextFile); }

int32_t CQZ_FileName::GetIconId() const
{
    const KindIcon* kind = FindKindIcon(*this);
    return kind ? kind->mIconId : kOtherIconId;
}

CQZ_String CQZ_FileName::GetKindName() const
{
    const KindIcon* kind = FindKindIcon(*this);
    return kind && kind->mName ? CQZ_String(kind->mName) : mExtension;
}
