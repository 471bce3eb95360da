// The style sheet: editing rules and imports by handle, export and the save visitors.
#include "QZ_CSSStyleSheet.h"

#include <vector>

#include "QZ_CSSElementStyle.h"
#include "QZ_CSSHandleList.h"
#include "QZ_CSSLiveSheets.h"
#include "QZ_CSSStyleSheetCache.h"
#include "QZ_ExportContext.h"
#include "QZ_FailedURL.h"
#include "QZ_FileInfo.h"
#include "QZ_FlushContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_Redirect.h"
#include "QZ_SaveContext.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_Stream.h"
#include "QZ_URLCache.h"

namespace {

using CRuleHandles = TQZ_CSSHandleList<CQZ_CSSRule>;
using CImportHandles = TQZ_CSSHandleList<CQZ_CSSImport>;

const wchar_t kLockLocation[] = L"<unknown file>";
const wchar_t kNamedLockKind[] = L"URL";

// Takes the entry of a handle out of one of a sheet's lists, under the sheet's lock. Removing marks the sheet out of
// date whatever it found; deleting only when the handle named an entry, which it then deletes.
template <typename T>
T* TakeByHandle(CQZ_CSSStyleSheet& sheet, TQZ_ObjectArray<T>& list, int32_t handle, bool deleteTaken)
{
    // The guard lives to the end of the function, so the entry is also deleted under the lock.
    // When deleteTaken is false, the caller becomes the owner of the entry returned, or gets null
    // for an unknown handle.
    CQZ_VThreadLockGuard guard;
    sheet.Lock(guard);
    T* taken = TQZ_CSSHandleList<T>::Remove(list, handle);
    if (taken || !deleteTaken)
        sheet.Invalidate();
    if (!deleteTaken)
        return taken;
    delete taken;
    return nullptr;
}

CQZ_CSSStyleSheet* MakeDefaultSheet()
{
    auto* sheet = new CQZ_CSSStyleSheet;
    // BuildDefault runs while the static in GetDefault is still being initialised, so nothing it
    // calls may reach GetDefault or IsDefault: entering that initialisation again on the same
    // thread is undefined.
    sheet->BuildDefault();
    return sheet;
}

} // namespace

CQZ_CSSStyleSheet::CQZ_CSSStyleSheet()
    : mStyleElement(nullptr), mSorted(false), mChangeCount(0), mImportURLs(true), mLinked(false), mInherited(false),
      mClassNamesStale(true), mFileInfo(new CQZ_FileInfo)
{
    // A new sheet starts with its cascade out of date, so that nothing takes the empty mSorted for
    // a finished one.
    mFlags = kCascadeStale;
    // The definitions keep a link back to their sheet. It has to be set again wherever they are
    // assigned from another sheet, as operator= does.
    mDefinitions.SetOwner(this);
    QZ_RegisterLiveSheet(this);
}

// The sheet leaves every other cascade before any of its rules goes: a thread that still reads
// them holds the lock of the sheet whose cascade it reads, and leaving waits for that lock.
CQZ_CSSStyleSheet::~CQZ_CSSStyleSheet()
{
    QZ_UnregisterLiveSheet(this);
    // mSorted is made with `false` and owns nothing: it is emptied while the rules it points to
    // still exist, and the lists below delete them.
    mSorted.RemoveAll();
    // A large sheet frees hundreds of thousands of records and texts: in one batch, in the members' own order.
    CQZ_SmallBlockPool::CBatch batch;
    // The batch is a local, so it spans every deletion in this body and ends before the members'
    // own destructors run.
    mStyleCache.RemoveAll();
    mFlatRules.DeleteAll();
    mImports.DeleteAll();
    mRules.DeleteAll();
    delete mStyleElement;
    delete mFileInfo;
}

// Copies the STYLE element, rules, imports and definitions under this sheet's lock. The URL and
// the linked and inherited sheets are not taken over. The element is cloned because each sheet
// deletes its own.
CQZ_CSSStyleSheet& CQZ_CSSStyleSheet::operator=(const CQZ_CSSStyleSheet& other)
{
    if (this == &other)
        return *this;
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    SetStyleElement(other.mStyleElement ? other.mStyleElement->Clone() : nullptr);
    mRules.CopyFrom(other.mRules);
    mImports.CopyFrom(other.mImports);
    mDefinitions = other.mDefinitions;
    mDefinitions.SetOwner(this);
    Invalidate();
    return *this;
}

// The sheet is built by the first call, which C++ lets only one thread do while others wait, and
// it is never deleted. Rules found in it therefore stay valid for static destructors too.
CQZ_CSSStyleSheet* CQZ_CSSStyleSheet::GetDefault()
{
    static CQZ_CSSStyleSheet* const sheet = MakeDefaultSheet();
    return sheet;
}

bool CQZ_CSSStyleSheet::IsDefault(const CQZ_CSSStyleSheet* sheet)
{
    // The test is by address, and asking it builds the default sheet when there is none yet.
    return sheet == GetDefault();
}

// The sheet takes over the rule and deletes it with its list. The origin is set under the lock
// before the rule joins the list, so that no holder of the lock sees it there without one.
void CQZ_CSSStyleSheet::AddRule(CQZ_CSSRule* rule)
{
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    rule->SetOrigin(QZ_CSS_ORIGIN_SHEET);
    mRules.AddRule(rule);
    Invalidate();
}

void CQZ_CSSStyleSheet::AddRules(CQZ_CSSRuleArray& rules)
{
    // Nothing to add leaves the cascade valid and spares a rebuild.
    if (rules.GetSize() == 0)
        return;
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    // The origins are set while the rules can still be reached through `rules`, before the list
    // takes them over.
    for (int32_t i = 0; i < rules.GetSize(); ++i)
        rules.GetRule(i)->SetOrigin(QZ_CSS_ORIGIN_SHEET);
    mRules.TakeAllFrom(rules);
    Invalidate();
}

bool CQZ_CSSStyleSheet::InsertRule(CQZ_CSSRule* rule, int32_t position)
{
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    rule->SetOrigin(QZ_CSS_ORIGIN_SHEET);
    // The answer is the one the handle list gives. The origin has been set and the sheet is marked
    // out of date whichever it is.
    bool taken = CRuleHandles::Insert(mRules, rule, position);
    Invalidate();
    return taken;
}

CQZ_CSSRule* CQZ_CSSStyleSheet::FindRuleByHandle(int32_t handle) const
{
    return CRuleHandles::Find(mRules, handle);
}

void CQZ_CSSStyleSheet::DeleteRule(int32_t handle)
{
    TakeByHandle<CQZ_CSSRule>(*this, mRules, handle, true);
}

CQZ_CSSRule* CQZ_CSSStyleSheet::RemoveRule(int32_t handle)
{
    return TakeByHandle<CQZ_CSSRule>(*this, mRules, handle, false);
}

int32_t CQZ_CSSStyleSheet::GetNextRulePosition(int32_t handle) const
{
    return CRuleHandles::GetPositionAfter(mRules, handle);
}

void CQZ_CSSStyleSheet::ReorderRules(const CQZ_UniqueIDArray& handles)
{
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    CRuleHandles::Reorder(mRules, handles);
    Invalidate();
}

void CQZ_CSSStyleSheet::ExportRulesByHandle(const CQZ_UniqueIDArray& handles, CQZ_Stream& stream,
                                            CQZ_DocumentContext& context)
{
    CQZ_SaveContext save;
    save.SetMode(CQZ_SaveContext::kModeAsWritten);
    save.SetDocumentContext(&context);
    CQZ_ExportContext exporter;
    exporter.SetStream(&stream);
    exporter.SetSaveContext(&save);
    // The rules come out in the order of the handles, not of the sheet. A handle that names no
    // rule is passed over without an empty line: with 99 unknown, the handles 7, 99, 3 write rule
    // 7 and then rule 3.
    for (int32_t i = 0; i < handles.GetSize(); ++i) {
        if (CQZ_CSSRule* rule = FindRuleByHandle(handles[i])) {
            rule->Export(exporter);
            exporter.NewLine();
        }
    }
    // The caller gets the stream back at its start, ready to be read.
    stream.Rewind();
}

// Searches from the end, so among equal rules the last one is found. RemoveDuplicateRules depends
// on this: it looks for duplicates only before the rule found here.
CQZ_CSSRule* CQZ_CSSStyleSheet::FindRule(const CQZ_CSSRule& rule) const
{
    for (int32_t i = mRules.GetSize() - 1; i >= 0; --i)
        if (mRules.GetRule(i)->Equals(rule))
            return mRules.GetRule(i);
    return nullptr;
}

CQZ_CSSRule* CQZ_CSSStyleSheet::FindRuleByName(const wchar_t* name) const
{
    if (!name)
        return nullptr;
    // The whole selector text is compared, without regard to case, and the last match wins.
    for (int32_t i = mRules.GetSize() - 1; i >= 0; --i)
        if (mRules.GetRule(i)->GetSelectorText().EqualNoCase(name))
            return mRules.GetRule(i);
    return nullptr;
}

// Searches this sheet by means of a temporary rule with the wanted selector, then the default
// sheet. The answer may thus belong to the default sheet, which is shared by the whole process, so
// a caller that changes it changes it for everyone.
CQZ_CSSRule* CQZ_CSSStyleSheet::FindStyle(const wchar_t* element, const wchar_t* className)
{
    CQZ_CSSRule probe;
    probe.AddSelector(CQZ_CSSSelector::ConstructFromSimpleSelector(
        CQZ_CSSSimpleSelector::ConstructFromElementClass(element, className)));
    CQZ_CSSRule* found = FindRule(probe);
    if (!found && !IsDefault(this))
        found = GetDefault()->FindRule(probe);
    return found;
}

void CQZ_CSSStyleSheet::RemoveDuplicateRules(const CQZ_CSSRule& rule)
{
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    CQZ_CSSRule* last = FindRule(rule);
    if (!last)
        return;
    // Going down keeps the indexes still to be visited right after a removal. With equal rules at
    // 1, 4 and 7, the one at 7 stays and takes the declarations of 4 first, then those of 1.
    for (int32_t i = mRules.Find(last) - 1; i >= 0; --i) {
        if (mRules.GetRule(i)->Equals(*last)) {
            // The declarations must be taken before the next line deletes the rule they come from.
            last->TakeEarlierDeclarations(*mRules.GetRule(i));
            delete mRules.GetRule(i);
            mRules.RemoveAt(i);
        }
    }
    Invalidate();
}

// Folds the body rules into one and merges the given style into it. The calls to
// RemoveDuplicateRules and AddRule lock the sheet again on the same thread, so the sheet's lock
// has to allow nested taking.
void CQZ_CSSStyleSheet::MergeBodyRule(const CQZ_CSSElementStyle& bodyStyle)
{
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    // The style passed in is const, while the merge needs declarations it may edit, so it works on
    // a copy.
    CQZ_CSSElementStyle copy(bodyStyle);
    CQZ_CSSRule probe;
    probe.SetSelectorElement(L"body");
    RemoveDuplicateRules(probe);
    // At most one rule equal to the probe is left now, holding the declarations of the earlier
    // ones, so the merge below reaches them all.
    CQZ_CSSRule* rule = FindRule(probe);
    if (!rule) {
        // The probe lives on the stack and cannot be handed to a list that deletes its rules,
        // hence a new rule.
        rule = new CQZ_CSSRule;
        rule->SetSelectorElement(L"body");
        AddRule(rule);
    }
    rule->MergeProperties(copy.EditDeclarations());
    Invalidate();
}

// The other sheet's lists are emptied under its lock and filled in here under this one's, so
// that no thread holds two sheets' locks in an order the cascade does not take them.
void CQZ_CSSStyleSheet::TakeAll(CQZ_CSSStyleSheet& other)
{
    if (this == &other)
        return;
    // These arrays own nothing, so leaving this function does not delete the entries. Between the
    // two locks no list owns them, and Append below gives them to this sheet.
    CQZ_CSSRuleArray rules(false);
    CQZ_CSSImportArray imports(false);
    CQZ_CSSDefinitionSet definitions;
    other.MoveListsTo(rules, imports, definitions);
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    // The other sheet's rules go after this sheet's own and keep their order among themselves.
    mRules.Append(rules);
    mImports.Append(imports);
    mDefinitions.TakeAll(definitions);
    Invalidate();
}

void CQZ_CSSStyleSheet::MoveListsTo(CQZ_CSSRuleArray& rules, CQZ_CSSImportArray& imports,
                                    CQZ_CSSDefinitionSet& definitions)
{
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    // Append copies the pointers only, so both arrays name the same rules until the loop below
    // empties this sheet's lists.
    rules.Append(mRules);
    imports.Append(mImports);
    for (CQZ_PointerArray* moved : {static_cast<CQZ_PointerArray*>(&mRules), static_cast<CQZ_PointerArray*>(&mImports)}) {
        // RemoveAll on an owning array would delete the entries just handed out, so ownership is
        // switched off for the emptying and then on again for entries added later.
        moved->SetOwnsElements(false);
        moved->RemoveAll();
        moved->SetOwnsElements(true);
    }
    definitions.TakeAll(mDefinitions);
    Invalidate();
}

// The replaced entries must go first: after TakeAll the other sheet has nothing left to compare
// with. A sheet with rules A, B that merges B, C ends as A, B, C, where B is the other sheet's.
void CQZ_CSSStyleSheet::MergeFrom(CQZ_CSSStyleSheet& other)
{
    if (this == &other)
        return;
    DeleteReplacedBy(other);
    TakeAll(other);
}

// Deletes this sheet's rules and imports equal to the other's, and its definitions named as the
// other's, whose definitions it takes.
void CQZ_CSSStyleSheet::DeleteReplacedBy(CQZ_CSSStyleSheet& other)
{
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    for (int32_t i = 0; i < other.GetRuleCount(); ++i)
        if (CQZ_CSSRule* same = FindRule(*other.GetRuleAt(i)))
            CRuleHandles::Delete(mRules, same->GetHandle());
    for (int32_t i = 0; i < other.GetImportCount(); ++i)
        if (CQZ_CSSImport* same = FindImport(*other.GetImportAt(i)))
            CImportHandles::Delete(mImports, same->GetHandle());
    mDefinitions.MergeFrom(other.mDefinitions);
    Invalidate();
}

// The STYLE element does not count: one without attributes is written with a type, and an empty
// sheet kept for it alone would be dropped when the save is read back.
bool CQZ_CSSStyleSheet::IsEmpty() const
{
    return mRules.GetSize() == 0 && mImports.GetSize() == 0 && mDefinitions.IsEmpty();
}

void CQZ_CSSStyleSheet::AddImport(CQZ_CSSImport* import)
{
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    mImports.AddImport(import);
    Invalidate();
}

bool CQZ_CSSStyleSheet::InsertImport(CQZ_CSSImport* import, int32_t position)
{
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    bool taken = CImportHandles::Insert(mImports, import, position);
    Invalidate();
    return taken;
}

CQZ_CSSImport* CQZ_CSSStyleSheet::FindImportByHandle(int32_t handle) const
{
    return CImportHandles::Find(mImports, handle);
}

int32_t CQZ_CSSStyleSheet::GetNextImportPosition(int32_t handle) const
{
    return CImportHandles::GetPositionAfter(mImports, handle);
}

void CQZ_CSSStyleSheet::DeleteImport(int32_t handle)
{
    TakeByHandle<CQZ_CSSImport>(*this, mImports, handle, true);
}

CQZ_CSSImport* CQZ_CSSStyleSheet::RemoveImport(int32_t handle)
{
    return TakeByHandle<CQZ_CSSImport>(*this, mImports, handle, false);
}

void CQZ_CSSStyleSheet::ReorderImports(const CQZ_UniqueIDArray& handles)
{
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    CImportHandles::Reorder(mImports, handles);
    Invalidate();
}

// Like FindRule, this finds the last of several equal imports.
CQZ_CSSImport* CQZ_CSSStyleSheet::FindImport(const CQZ_CSSImport& import) const
{
    for (int32_t i = mImports.GetSize() - 1; i >= 0; --i)
        if (mImports.GetImport(i)->Equals(import))
            return mImports.GetImport(i);
    return nullptr;
}

// Adds to `urls` without emptying it first. The linked list may contain this sheet, whose imports
// are already done, so it is skipped there.
void CQZ_CSSStyleSheet::CollectStaleImportURLs(TQZ_ObjectArray<CQZ_URL>& urls)
{
    AddStaleImportURLs(urls);
    for (int32_t i = 0; i < mLinked.GetSize(); ++i)
        if (SheetAt(mLinked, i) != this)
            SheetAt(mLinked, i)->AddStaleImportURLs(urls);
}

// An import is stale when its sheet is not cached, or when its local file is newer than the
// copy in the URL content cache.
void CQZ_CSSStyleSheet::AddStaleImportURLs(TQZ_ObjectArray<CQZ_URL>& urls)
{
    for (int32_t i = 0; i < mImports.GetSize(); ++i) {
        CQZ_CSSImport& import = *mImports.GetImport(i);
        const CQZ_URL& resolved = import.GetResolvedURL(GetURL());
        bool stale = false;
        {
            // The inner block drops the sheet cache's lock before the URL cache's lock is taken
            // below, so this function never holds both.
            CQZ_VThreadLockGuard guard(CQZ_CSSStyleSheetCache::GetLock());
            guard.Lock(kLockLocation);
            stale = CQZ_CSSStyleSheetCache::FindSheet(resolved) == nullptr;
        }
        if (!stale && resolved.IsFile()) {
            CQZ_VThreadLockGuard guard(QZ_GetURLCache()->GetLock());
            guard.Lock(kLockLocation);
            CQZ_URLCacheEntry* entry = QZ_GetURLCache()->Find(resolved);
            CQZ_FileInfo now;
            // The order of the tests matters: `now` is compared only after it was read. With no
            // cache entry, or a file that cannot be read, the import counts as fresh. A cached
            // copy noted at 10:00 is stale once the file is dated 10:05.
            stale = entry && entry->GetURL().IsFile() && now.Read(entry->GetURL()) &&
                    now.IsNewerThan(entry->GetFileInfo());
        }
        // Several sheets may import the same URL, which is listed once. The array gets a clone
        // because `resolved` is only a reference obtained from the import.
        if (stale && QZ_FindURLInArray(urls, resolved) < 0)
            urls.Add(resolved.Clone());
    }
}

void CQZ_CSSStyleSheet::SetStyleElement(CQZ_HTMLTag* tag)
{
    // Without this test, setting the same tag again would delete it and then keep the dangling
    // pointer. Otherwise the sheet takes over the new tag, and null just removes the old one.
    if (tag == mStyleElement)
        return;
    delete mStyleElement;
    mStyleElement = tag;
}

const wchar_t* CQZ_CSSStyleSheet::GetTitle() const
{
    return mStyleElement ? mStyleElement->GetAttributeText(L"title") : nullptr;
}

void CQZ_CSSStyleSheet::SetInheritedSheets(const TQZ_ObjectArray<CQZ_CSSStyleSheet>& sheets)
{
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    // mInherited owns nothing: emptying it drops the pointers and leaves the sheets alive.
    mInherited.RemoveAll();
    for (int32_t i = 0; i < sheets.GetSize(); ++i) {
        CQZ_CSSStyleSheet* sheet = SheetAt(sheets, i);
        // Each sheet passed in is changed as well: it gets this sheet's URL. A sheet given twice
        // is listed once.
        sheet->SetURL(GetURL());
        mInherited.AddUnique(sheet);
    }
}

void CQZ_CSSStyleSheet::Export(CQZ_ExportContext& context)
{
    // The sheet being exported before is put back at the end, so an export nested in another
    // sheet's leaves the context as it found it.
    CQZ_CSSStyleSheet* previous = context.GetCurrentStyleSheet();
    context.SetCurrentStyleSheet(this);
    context.WriteCSSRule();
    context.NewLine();
    ExportBody(context);
    context.NewLine();
    context.WriteCSSRule();
    context.SetCurrentStyleSheet(previous);
}

// Imports, then definitions, then rules.
void CQZ_CSSStyleSheet::ExportBody(CQZ_ExportContext& context)
{
    // Imports lead because CSS ignores an @import that follows ordinary rules.
    if (!context.HasFlag(CQZ_ExportContext::kLeaveOutImports)) {
        for (int32_t i = 0; i < mImports.GetSize(); ++i) {
            mImports.GetImport(i)->Export(context);
            context.NewLine();
        }
        if (mImports.GetSize() > 0)
            context.NewLine();
    }
    mDefinitions.Export(context);
    for (int32_t i = 0; i < mRules.GetSize(); ++i) {
        mRules.GetRule(i)->Export(context);
        context.NewLine();
        context.NewLine();
    }
}

void CQZ_CSSStyleSheet::ExportStyleElement(CQZ_ExportContext& context)
{
    if (mStyleElement) {
        // This changes the stored element itself, not just the output: after the first export it
        // keeps the type attribute.
        if (!mStyleElement->HasAttribute(L"type"))
            mStyleElement->SetAttributeText(L"type", L"text/css");
        mStyleElement->ExportStartTagOpen(context);
        context.Write(L">");
    } else {
        context.WriteTagName(L"<style type=\"text/css\">");
    }
    context.NewLine();
    context.NewLine();
    CQZ_CSSStyleSheet* previous = context.GetCurrentStyleSheet();
    context.SetCurrentStyleSheet(this);
    ExportBody(context);
    context.SetCurrentStyleSheet(previous);
    // The end tag gets a line of its own, without an empty line when the body already ended with a
    // line break.
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    if (mStyleElement)
        mStyleElement->ExportEndTag(context);
    else
        context.WriteTagName(L"</style>");
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_CSSStyleSheet::CollectResources(CQZ_SaveContext& save)
{
    // mSorted is read below, so the cascade has to be brought up to date first.
    UpdateCascade();
    CollectImportResources(save);
    for (int32_t i = 0; i < mSorted.GetSize(); ++i)
        mSorted.GetRule(i)->CollectResources(save);
    mDefinitions.CollectResources(save);
}

// When a document forgets its cached resources, the imports of its linked sheets go too, but the default sheet keeps
// its own.
void CQZ_CSSStyleSheet::CollectImportResources(CQZ_SaveContext& save)
{
    {
        // The visit scope ends with the inner block, so that WantsLinks below is asked about the
        // caller's visit and not about the one set here.
        CQZ_SaveContext::CVisitScope own(save, IsDefault(this) ? CQZ_SaveContext::kVisitOwn : CQZ_SaveContext::kVisitBoth);
        for (int32_t i = 0; i < mImports.GetSize(); ++i)
            mImports.GetImport(i)->CollectResources(save);
    }
    if (!save.WantsLinks(CQZ_SaveContext::kVisitForgetting))
        return;
    CQZ_SaveContext::CVisitScope forgetting(save, CQZ_SaveContext::kVisitForgetting);
    for (int32_t s = 0; s < mLinked.GetSize(); ++s) {
        CQZ_CSSStyleSheet* linked = SheetAt(mLinked, s);
        // This sheet's imports were visited above, so it is skipped here along with the default
        // sheet and sheets without a URL.
        if (linked == this || IsDefault(linked) || linked->GetURL().IsEmpty())
            continue;
        for (int32_t i = 0; i < linked->mImports.GetSize(); ++i)
            linked->mImports.GetImport(i)->CollectResources(save);
    }
}

void CQZ_CSSStyleSheet::ResolveURLs(CQZ_SaveContext& save)
{
    // The default sheet is shared by all documents and must not take on the URL of one of them.
    if (IsDefault(this))
        return;
    SetURL(save.GetURL());
    for (int32_t i = 0; i < mImports.GetSize(); ++i)
        mImports.GetImport(i)->ResolveURLs(save);
    for (int32_t i = 0; i < mRules.GetSize(); ++i)
        mRules.GetRule(i)->ResolveURLs(save);
    // The flat rules are objects of their own, deleted separately from mRules, so resolving mRules
    // does not reach them.
    for (int32_t i = 0; i < mFlatRules.GetSize(); ++i)
        mFlatRules.GetRule(i)->ResolveURLs(save);
    mDefinitions.ResolveURLs(save);
}

void CQZ_CSSStyleSheet::FlushURLCaches(CQZ_FlushContext& context)
{
    // This waits for named locks, possibly for long, so it runs before the sheet's own lock is
    // taken. That lock is then held just for ForgetChangedLinks.
    FlushInheritedURLCaches(context);
    {
        CQZ_VThreadLockGuard guard;
        Lock(guard);
        ForgetChangedLinks();
    }
    for (int32_t i = 0; i < mSorted.GetSize(); ++i)
        mSorted.GetRule(i)->FlushCaches(context);
    mDefinitions.FlushCaches(context);
}

// Reloading a document reloads the sheets it links: each is forgotten everywhere under the
// named lock of its URL, so that it is not fetched while it is being forgotten.
void CQZ_CSSStyleSheet::FlushInheritedURLCaches(CQZ_FlushContext& context)
{
    // The URLs are copied out first, so that the second loop no longer reads mLinked or its sheets
    // while they are being evicted.
    std::vector<CQZ_URL> urls;
    for (int32_t i = 0; i < mLinked.GetSize(); ++i) {
        CQZ_CSSStyleSheet* linked = SheetAt(mLinked, i);
        if (linked != this && !IsDefault(linked) && !linked->GetURL().IsEmpty())
            urls.push_back(linked->GetURL());
    }
    // The last linked sheet goes first: with the URLs a, b, c listed, the order is c, b, a. Each
    // pass releases its named lock before the next one is taken.
    for (auto url = urls.rbegin(); url != urls.rend(); ++url) {
        CQZ_VThreadNamedLock lock(url->GetText());
        lock.LockWithUI(context.GetDocumentContext(), kNamedLockKind);
        // All four records of the URL go under one lock: redirect, failure, content and parsed
        // sheet. One left behind could answer the reload with old data.
        QZ_ForgetRedirect(*url);
        QZ_ForgetFailedURL(*url);
        QZ_GetURLCache()->Remove(*url);
        CQZ_CSSStyleSheetCache::EvictSheet(*url);
    }
}
