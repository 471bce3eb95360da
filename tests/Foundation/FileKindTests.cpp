// Tests of the file kinds by extension with their settings, icon ids and names, and the site folders.
#include <gtest/gtest.h>

#include "QZ_FileName.h"
#include "QZ_SettingsStore.h"
#include "QZ_URL.h"
#include "TestSupport.h"

namespace {

// Sets a setting for one scope and puts the earlier value back; an absent one comes back as the
// empty text, which reads as no setting.
class CScopedSetting
{
public:
    // The earlier value is read in the initializer list, before the body overwrites it. The key is
    // kept as a pointer, so it must outlive the object; the literals used here do.
    CScopedSetting(const wchar_t* key, const wchar_t* value) : mKey(key), mEarlier(QZ_GetStringSetting(key))
    {
        QZ_SetStringSetting(key, value);
    }
    ~CScopedSetting() { QZ_SetStringSetting(mKey, mEarlier); }
    // A copy would put the earlier value back a second time, perhaps over a newer one.
    CScopedSetting(const CScopedSetting&) = delete;
    CScopedSetting& operator=(const CScopedSetting&) = delete;

private:
    const wchar_t* mKey;
    CQZ_String mEarlier;
};

// One bit per kind, so that a name which passes several tests shows all of them in one number.
enum Kind : uint32_t
{
    kShortcut = 1 << 0,
    kHTML = 1 << 1,
    kDocumentTemplate = 1 << 2,
    kImage = 1 << 3,
    kStyleSheet = 1 << 4,
    kStyleSheetTemplate = 1 << 5,
    kTableTemplate = 1 << 6,
    kFormTemplate = 1 << 7,
    kSiteDatabase = 1 << 8,
    kAppletTemplate = 1 << 9,
    kObjectTemplate = 1 << 10,
    kSnippet = 1 << 11,
    kText = 1 << 12,
};

// Runs every kind test on the name and gathers the bits of those that hold. Comparing the sum with
// one expected kind therefore also checks that the other twelve tests say no.
uint32_t KindsOf(const CQZ_FileName& name)
{
    const struct {
        bool (CQZ_FileName::*test)() const;
        uint32_t kind;
    } tests[] = {
        {&CQZ_FileName::IsURLShortcut, kShortcut},
        {&CQZ_FileName::IsHTMLFile, kHTML},
        {&CQZ_FileName::IsDocumentTemplate, kDocumentTemplate},
        {&CQZ_FileName::IsImageFile, kImage},
        {&CQZ_FileName::IsStyleSheet, kStyleSheet},
        {&CQZ_FileName::IsStyleSheetTemplate, kStyleSheetTemplate},
        {&CQZ_FileName::IsTableTemplate, kTableTemplate},
        {&CQZ_FileName::IsFormTemplate, kFormTemplate},
        {&CQZ_FileName::IsSiteDatabase, kSiteDatabase},
        {&CQZ_FileName::IsAppletTemplate, kAppletTemplate},
        {&CQZ_FileName::IsObjectTemplate, kObjectTemplate},
        {&CQZ_FileName::IsSnippet, kSnippet},
        {&CQZ_FileName::IsTextFile, kText},
    };
    uint32_t kinds = 0;
    for (const auto& t : tests)
        if ((name.*t.test)())
            kinds |= t.kind;
    return kinds;
}

} // namespace

TEST(FileKinds, ExtensionsGiveKindsIconsAndNames)
{
    // The built-in extensions, whatever the configuration says.
    CScopedSetting noShortcuts(L"URLShortcutFileExtensions", L"");
    CScopedSetting noHTML(L"HTMLFileExtensions", L"");
    CScopedSetting noStyleSheets(L"StyleSheetFileExtensions", L"");
    CScopedSetting noTemplates(L"StyleSheetTemplateFileExtensions", L"");
    CScopedSetting noDatabases(L"SiteDatabaseExtensions", L"");
    CScopedSetting noText(L"TextFileExtensions", L"");
    struct Case {
        const wchar_t* name;
        uint32_t kinds;
        int32_t icon;
        const wchar_t* kindName;
    };
    // Case does not matter, and only the part after the last dot counts, so "archive.tar.gz" is
    // "gz". A name without a dot has no extension, even if the name itself is "htm". Icon 1111 is
    // the general one: text files, shortcuts and snippets get it although they have a kind, and
    // their kind name is then just the extension.
    const Case cases[] = {
        {L"page.htm", kHTML, 1112, L"HTML Document"},
        {L"PAGE.Html", kHTML, 1112, L"HTML Document"},
        {L"t.htt", kDocumentTemplate, 1113, L"Document Template"},
        {L"t.htmlt", kDocumentTemplate, 1113, L"Document Template"},
        {L"f.htmform", kFormTemplate, 1114, L"Form Template"},
        {L"a.htmlapplet", kAppletTemplate, 1115, L"Applet Template"},
        {L"o.htmobject", kObjectTemplate, 1116, L"ActiveX Template"},
        {L"t.htmltable", kTableTemplate, 1117, L"Table Template"},
        {L"s.css", kStyleSheet, 1118, L"Style Sheet"},
        {L"s.CSST", kStyleSheetTemplate, 1119, L"CSST"},
        {L"i.gif", kImage, 1120, L"Image"},
        {L"i.JPEG", kImage, 1120, L"Image"},
        {L"i.png", kImage, 1120, L"Image"},
        {L"r.txt", kText, 1111, L"txt"},
        {L"u.url", kShortcut, 1111, L"url"},
        {L"d.bookdb", kSiteDatabase, 1111, L"bookdb"},
        {L"n.htmlsnippet", kSnippet, 1111, L"htmlsnippet"},
        {L"archive.tar.gz", 0, 1111, L"gz"},
        {L"README", 0, 1111, L""},
        {L"htm", 0, 1111, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.name));
        CQZ_FileName name(c.name);
        EXPECT_EQ(c.kinds, KindsOf(name));
        EXPECT_EQ(c.icon, name.GetIconId());
        EXPECT_EQ(name.GetKindName(), CQZ_String(c.kindName));
    }
}

TEST(FileKinds, SettingListsReplaceTheBuiltInExtensions)
{
    {
        // The list replaces the built-in extensions and does not add to them, so "html" is lost
        // until it is listed again. Listed extensions match in either case.
        CScopedSetting html(L"HTMLFileExtensions", L"htm;xhtml");
        EXPECT_FALSE(CQZ_FileName(L"a.HTML").IsHTMLFile());
        EXPECT_TRUE(CQZ_FileName(L"a.XHTML").IsHTMLFile());
        EXPECT_EQ(1112, CQZ_FileName(L"a.xhtml").GetIconId());
    }
    {
        // An empty setting counts as no setting: the built-in list is back, and "xhtml" is not in
        // it.
        CScopedSetting html(L"HTMLFileExtensions", L"");
        EXPECT_TRUE(CQZ_FileName(L"a.HTML").IsHTMLFile());
        EXPECT_FALSE(CQZ_FileName(L"a.XHTML").IsHTMLFile());
    }
    {
        // A list with nothing but empty entries also falls back to the built-in one. The name "s"
        // has an empty extension, which must not match an empty entry.
        CScopedSetting onlyEmpty(L"StyleSheetFileExtensions", L";;");
        EXPECT_TRUE(CQZ_FileName(L"s.css").IsStyleSheet());
        EXPECT_FALSE(CQZ_FileName(L"s").IsStyleSheet());
    }
    {
        // The empty entry between the two semicolons is skipped and the entry after it is still
        // read; "README" must not match the gap.
        CScopedSetting text(L"TextFileExtensions", L"log;;TXT");
        EXPECT_TRUE(CQZ_FileName(L"r.txt").IsTextFile());
        EXPECT_TRUE(CQZ_FileName(L"r.LOG").IsTextFile());
        EXPECT_FALSE(CQZ_FileName(L"README").IsTextFile());
    }
}

TEST(FileKinds, URLsTakeTheKindOfTheirLastSegment)
{
    struct Case {
        const wchar_t* text;
        bool styleSheet;
        int32_t icon;
        const wchar_t* kindName;
    };
    // A slash at the end makes the last segment a folder, even if it is called "main.css". A URL
    // with only a host has no segment, hence icon 0 and no kind name. The query and the fragment
    // are cut off before the extension is taken.
    const Case cases[] = {
        {L"ftp://h/dir/main.css", true, 1118, L"Style Sheet"},
        {L"ftp://h/dir/main.css/", false, 1101, L"Folder"},
        {L"ftp://h", false, 0, L""},
        {L"ftp://h/page.htm?q#f", false, 1112, L"HTML Document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        CQZ_URL url(c.text, false);
        EXPECT_EQ(c.styleSheet, url.IsStyleSheet());
        EXPECT_EQ(c.icon, url.GetIconId());
        EXPECT_EQ(url.GetKindName(), CQZ_String(c.kindName));
    }
    EXPECT_TRUE(CQZ_URL(L"file://C:/t/Document.htt", false).IsDocumentTemplate());
    // The folder that holds a template is not itself one.
    EXPECT_FALSE(CQZ_URL(L"file://C:/t/", false).IsDocumentTemplate());
}

TEST(FileKinds, SiteFoldersAndTheSiteRoot)
{
    CScopedSetting builtIn(L"SiteExtensions", L"");
    struct Case {
        const wchar_t* text;
        bool inside;
        const wchar_t* root;
    };
    // The root is the folder with a site extension, with its spelling kept and everything after it
    // dropped, the query included. That folder is its own root but does not lie inside the site.
    // Without a site folder the root is the whole URL with a slash added, even after a file name,
    // and an empty URL stays empty.
    const Case cases[] = {
        {L"file://C:/x/my.site/p.htm", true, L"file://C:/x/my.site/"},
        {L"file://C:/x/Report.BOOK/img/p.gif?x#y", true, L"file://C:/x/Report.BOOK/"},
        {L"file://C:/x/my.site/", false, L"file://C:/x/my.site/"},
        {L"file://C:/x/plain/p.htm", false, L"file://C:/x/plain/p.htm/"},
        {L"", false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        CQZ_URL url(c.text, false);
        EXPECT_EQ(c.inside, url.IsInsideSite());
        CQZ_URL root;
        root.SetToSiteRoot(url);
        EXPECT_EQ(root.GetText(), CQZ_String(c.root));
    }
    // Changes the same setting a second time. Destruction runs in reverse order, so this object
    // first puts back the empty value and the one above then restores what was there before the
    // test.
    CScopedSetting projects(L"SiteExtensions", L"proj");
    EXPECT_FALSE(CQZ_URL(L"file://C:/x/my.site/p.htm", false).IsInsideSite());
    EXPECT_TRUE(CQZ_URL(L"file://C:/x/web.proj/p.htm", false).IsInsideSite());
}
