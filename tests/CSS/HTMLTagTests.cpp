// Tests of the HTML tag: attribute look-ups ignoring case, changes, comparison and writing.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "QZ_CSSHeldSelector.h"
#include "QZ_CSSValue.h"
#include "QZ_HTMLTag.h"
#include "QZ_StringList.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// The tests rely on the order here: src is at 0, ISMAP at 1 and width at 2. The values are chosen
// for writing too: one has a space and needs quotes, one is empty and is written as a bare name,
// and one is a plain number.
CQZ_HTMLTag MakeImage()
{
    CQZ_HTMLTag tag(L"img");
    tag.ReplaceAttributeText(L"src", L"a b.gif");
    tag.ReplaceAttributeText(L"ISMAP", L"");
    tag.ReplaceAttributeText(L"width", L"40");
    return tag;
}

// An attribute filter for the export. Returning true means the attribute has been dealt with, here
// by writing "w" in its place; false leaves it to the normal writing.
bool SkipWidth(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String&)
{
    if (!name.EqualNoCase(L"width"))
        return false;
    context.Write(L"w");
    return true;
}

// The tag's attributes as a save writes them.
CQZ_String ExportedAttributes(const CQZ_HTMLTag& tag)
{
    // A new context for each call means the texts of two tags are written under the same settings
    // and can be compared directly.
    CQZ_TestExportContext context;
    tag.ExportAttributes(context);
    return context.GetText();
}

} // namespace

TEST(HTMLTag, LookUpsIgnoreCaseAndKeepTheStoredSpelling)
{
    CQZ_HTMLTag tag = MakeImage();
    ASSERT_NE(nullptr, tag.FindAttributeText(L"SRC"));
    EXPECT_EQ(CQZ_String(L"a b.gif"), tag.GetAttributeText(L"Src"));
    EXPECT_TRUE(tag.HasAttribute(L"ismap"));
    // A null name is allowed and simply matches nothing.
    EXPECT_FALSE(tag.HasAttribute(nullptr));
    EXPECT_EQ(nullptr, tag.GetAttributeText(L"alt"));
    // Setting through another spelling changes the value only: the name keeps its place at index 2
    // and its first spelling, "width".
    tag.SetAttributeText(L"Width", L"50");
    CQZ_String name;
    EXPECT_EQ(CQZ_String(L"50"), *tag.GetAttributeAt(2, name));
    EXPECT_EQ(CQZ_String(L"width"), name);
    // An index equal to the count gives null, so a caller can walk the attributes until null comes
    // back.
    EXPECT_EQ(nullptr, tag.GetAttributeAt(3, name));
    EXPECT_EQ(3, tag.GetAttributeCount());
    EXPECT_EQ(50, tag.GetAttributeInteger(L"WIDTH"));
    // An absent attribute reads as 0, the same as one holding "0"; HasAttribute tells them apart.
    EXPECT_EQ(0, tag.GetAttributeInteger(L"height"));
}

// The one-walk look-up of "class" and "id" answers as the look-up of each alone: any case, a name given
// twice, a name that only begins like one, and a tag with enough names to be indexed.
TEST(HTMLTag, ClassAndIDFoundTogetherAsEachAlone)
{
    struct SCase
    {
        const wchar_t* mName;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> mAttributes;
    };
    // These are 18 names, past the 16 up to which a tag is searched by a walk, with the two wanted
    // ones at the very end.
    std::vector<std::pair<const wchar_t*, const wchar_t*>> many;
    for (const wchar_t* name : {L"a0", L"a1", L"a2", L"a3", L"a4", L"a5", L"a6", L"a7", L"a8", L"a9", L"b0",
                                L"b1", L"b2", L"b3", L"b4", L"b5", L"ID", L"Class"})
        many.emplace_back(name, name);
    // In the low-byte row the unit 0x0143 ends in 0x43, the code of "C", so a comparison that cut
    // units to 8 bits would wrongly find "class". The last literal there is split in two because
    // "D" is a hex digit and would otherwise be read as part of the escape.
    const SCase cases[] = {
        {L"none", {}},
        {L"class only", {{L"class", L"x"}}},
        {L"both, any case", {{L"ID", L"top"}, {L"Class", L"note"}}},
        {L"given twice", {{L"class", L"first"}, {L"id", L"one"}, {L"CLASS", L"second"}, {L"Id", L"two"}}},
        {L"names that only begin alike", {{L"classes", L"x"}, {L"idx", L"y"}, {L"c", L"z"}, {L"i", L"w"}}},
        {L"units whose low bytes spell the names", {{L"\x0143lass", L"x"}, {L"i\x0144", L"y"}, {L"\x0149" L"D", L"z"}}},
        {L"indexed", many},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.mName);
        CQZ_HTMLTag tag(L"p");
        // The tag takes over the new value, so the test does not delete it.
        for (const auto& attribute : test.mAttributes)
            tag.SetAttributeValue(attribute.first, new CQZ_CSSValue(attribute.second));
        // A pointer that is neither null nor usable: if the call left it alone for a tag without a
        // class, the comparison with null below would fail. It is compared and not read through.
        const CQZ_String* className = reinterpret_cast<const CQZ_String*>(1);
        CQZ_String id(L"left over");
        // The return value speaks only for the id; whether there is a class shows in the pointer.
        const bool hasID = tag.FindClassAndID(className, id);
        // This compares addresses, so both look-ups must lead to the same stored string, not
        // merely to equal text. The id comes back as a copy and is compared by its text.
        EXPECT_EQ(tag.FindAttributeText(L"class"), className);
        const CQZ_String* idText = tag.FindAttributeText(L"id");
        EXPECT_EQ(idText != nullptr, hasID);
        if (idText) {
            EXPECT_EQ(*idText, id);
        }
    }
}

TEST(HTMLTag, FlagsIntegersPointsAndSaveMarks)
{
    CQZ_HTMLTag tag(L"p");
    tag.ReplaceAttributeText(L"bare", L"");
    tag.ReplaceAttributeText(L"yes", L"yes");
    tag.ReplaceAttributeText(L"true", L"TRUE");
    tag.ReplaceAttributeText(L"no", L"no");
    struct Case
    {
        const wchar_t* mName;
        bool mFlag;
    };
    // An attribute without a value counts as set, as HTML's bare attributes do. "yes" and "true"
    // count in any case; "no" and a missing name do not.
    const Case cases[] = {{L"bare", true}, {L"yes", true}, {L"true", true}, {L"no", false}, {L"absent", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mName));
        EXPECT_EQ(c.mFlag, tag.GetAttributeFlag(c.mName));
    }
    // A flag is stored as the text "yes", so it overwrites the "no" that was there.
    tag.SetAttributeFlag(L"no", true);
    EXPECT_EQ(CQZ_String(L"yes"), tag.GetAttributeText(L"no"));
    tag.SetAttributeInteger(L"size", -4);
    EXPECT_EQ(CQZ_String(L"-4"), tag.GetAttributeText(L"size"));

    tag.ReplaceAttributeText(L"save-method", L"COMPUTE-ABSOLUTE");
    // The method is recognised whatever its case: "compute-absolute" gives 2 and "compute" gives
    // 0.
    EXPECT_EQ(2, tag.GetSaveMethod());
    tag.ReplaceAttributeText(L"save-method", L"compute");
    EXPECT_EQ(0, tag.GetSaveMethod());
    EXPECT_FALSE(tag.HasSaveFile());
    tag.ReplaceAttributeText(L"save-file", L"");
    // Only the presence of the attribute counts here, so an empty save-file is enough.
    EXPECT_TRUE(tag.HasSaveFile());

    CQZ_HTMLTag spacer(L"spacer");
    spacer.ReplaceAttributeText(L"width", L"20");
    spacer.ReplaceAttributeText(L"height", L"20");
    spacer.ReplaceAttributeText(L"units", L"en");
    // The number 20 has no unit of its own and takes the one from the units attribute: 20en comes
    // to 10 points.
    EXPECT_FLOAT_EQ(10.0f, spacer.GetAttributePoints(L"width"));
    // After the reading the stored width itself carries the unit, so code that expects the bare
    // number "20" would no longer find it.
    EXPECT_EQ(CQZ_String(L"20en"), spacer.GetAttributeText(L"width"));
    EXPECT_EQ(0.0f, spacer.GetAttributePoints(L"depth"));
}

TEST(HTMLTag, CreatingLeavesEmptyAndRemovingForgets)
{
    CQZ_HTMLTag tag(L"a");
    // A missing attribute is created with the literal text "empty", which is then really stored,
    // as the next look-up shows.
    EXPECT_EQ(CQZ_String(L"empty"), tag.GetOrCreateAttributeText(L"href"));
    EXPECT_EQ(CQZ_String(L"empty"), tag.GetAttributeText(L"href"));
    // Empty text means removal here, unlike ReplaceAttributeText, which stores it as a bare
    // attribute.
    tag.SetOrRemoveAttribute(L"HREF", L"");
    EXPECT_FALSE(tag.HasAttribute(L"href"));
    tag.SetOrRemoveAttribute(L"name", L"top");
    // Detaching takes the attribute out of the tag and hands its value to the caller, who has to
    // delete it. A second try finds nothing and gives null.
    CQZ_CSSValue* detached = tag.DetachAttribute(L"NAME");
    ASSERT_NE(nullptr, detached);
    EXPECT_EQ(CQZ_String(L"top"), detached->GetText());
    delete detached;
    EXPECT_EQ(nullptr, tag.DetachAttribute(L"name"));
    // None of the setters may add an attribute under a null name, which the count of 0 after the
    // three calls confirms.
    tag.SetAttributeText(nullptr, L"x");
    tag.SetAttributeValue(nullptr, new CQZ_CSSValue(L"x"));
    tag.SetAttributeFlag(nullptr, true);
    EXPECT_EQ(0, tag.GetAttributeCount());
    // The function returns a string even for a null name, so the caller gets an empty one that is
    // not stored in the tag.
    EXPECT_TRUE(tag.GetOrCreateAttributeText(nullptr).IsEmpty());
    EXPECT_EQ(0, tag.GetAttributeCount());

    CQZ_HTMLTag image = MakeImage();
    CQZ_StringList names;
    image.CollectAttributeNames(names);
    ASSERT_EQ(3, names.GetSize());
    EXPECT_EQ(CQZ_String(L"ISMAP"), names.GetText(1));
    CQZ_String bare;
    // Three attributes are present, two of them with text, so the answer is no. It becomes yes
    // once ISMAP stands alone with its empty value.
    EXPECT_FALSE(image.HasOnlyEmptyAttribute(bare));
    // Taking ISMAP off the list spares it from the removal below, which drops the names that are
    // still listed.
    names.Remove(L"ISMAP");
    image.RemoveAttributes(names);
    EXPECT_TRUE(image.HasOnlyEmptyAttribute(bare));
    EXPECT_EQ(CQZ_String(L"ISMAP"), bare);
}

TEST(HTMLTag, EqualitySubsetsCopiesAndMerges)
{
    CQZ_HTMLTag image = MakeImage();
    CQZ_HTMLTag upper(L"IMG");
    // A tag is a subset if the names agree, ignoring case, and the other tag has each of its
    // attributes with an equal value. With no attributes of its own, only the name is left to
    // compare.
    EXPECT_TRUE(upper.IsSubsetOf(image));
    EXPECT_FALSE(upper.IsEqual(image));
    upper.AssignAttributes(image);
    EXPECT_TRUE(upper.IsEqual(image));
    upper.SetAttributeText(L"src", L"A B.GIF");
    // Values are compared ignoring case as well, so "A B.GIF" equals "a b.gif".
    EXPECT_TRUE(upper.IsEqual(image));
    upper.SetAttributeText(L"src", L"other.gif");
    EXPECT_FALSE(upper.IsSubsetOf(image));

    CQZ_HTMLTag copy(image);
    EXPECT_TRUE(copy.IsEqual(image));
    EXPECT_NE(copy.FindAttributeText(L"src"), image.FindAttributeText(L"src"));
    CQZ_HTMLTag target(L"p");
    target.ReplaceAttributeText(L"align", L"left");
    // Assignment replaces everything, the tag's name included; AssignAttributes above left the
    // name "IMG" alone.
    target = image;
    EXPECT_FALSE(target.HasAttribute(L"align"));
    EXPECT_EQ(CQZ_String(L"img"), target.GetName());

    CQZ_HTMLTag extra(L"img");
    extra.ReplaceAttributeText(L"SRC", L"b.gif");
    extra.ReplaceAttributeText(L"alt", L"B");
    // Merging overwrites the attributes both tags have and appends the others: src is replaced,
    // alt is added, and 3 attributes become 4. The replaced one keeps its place at 0 and its
    // spelling "src".
    copy.MergeAttributes(extra);
    EXPECT_EQ(4, copy.GetAttributeCount());
    EXPECT_EQ(CQZ_String(L"b.gif"), copy.GetAttributeText(L"src"));
    CQZ_String name;
    copy.GetAttributeAt(0, name);
    EXPECT_EQ(CQZ_String(L"src"), name);
    // Unlike the merge, this replaces the target's attributes, so the 4 become the 2 of the
    // source.
    extra.CopyAttributesTo(copy);
    EXPECT_EQ(2, copy.GetAttributeCount());
}

// A tag of any size keeps its names in order, each with its own value, through growth, the removal of one
// from the middle, fitting its block to them, copies and reuse; past 16 names the look-ups go through the
// index.
TEST(HTMLTag, AttributesKeepOrderAndValuesThroughGrowthRemovalAndCopies)
{
    // The helpers take their text by value, so the names kept in the vector are not changed by
    // them.
    const auto upper = [](CQZ_String text) { text.MakeUpper(); return text; };
    const auto lower = [](CQZ_String text) { text.MakeLower(); return text; };
    const auto valueOf = [](CQZ_String name) { name += L"-value"; return name; };
    // The counts lie on both sides of the limit of 16; with 17, the removal below brings the tag
    // back from the index to the plain walk.
    for (const int32_t count : {1, 2, 3, 5, 17, 40}) {
        SCOPED_TRACE(count);
        CQZ_HTMLTag tag(L"td");
        std::vector<CQZ_String> names;
        for (int32_t i = 0; i < count; ++i) {
            CQZ_String name;
            // Every second name starts with a capital, so a look-up in one case has to match both
            // spellings.
            name.Format(i % 2 ? L"Name%d" : L"name%d", i);
            names.push_back(name);
            tag.ReplaceAttributeText(name, valueOf(name));
        }
        const int32_t middle = count / 2;
        // The removed value now belongs to the test, which deletes it at once. The upper-case name
        // checks that removal ignores case too.
        delete tag.DetachAttribute(upper(names[middle]));
        names.erase(names.begin() + middle);
        tag.FitAttributes();
        ASSERT_EQ(count - 1, tag.GetAttributeCount());
        for (int32_t i = 0; i < count - 1; ++i) {
            EXPECT_EQ(names[i], tag.GetAttributeNameAt(i));
            EXPECT_EQ(valueOf(names[i]), tag.GetAttributeTextAt(i));
            // Position and name must lead to the same string. After the removal the later
            // attributes have moved down by one, and a stale index would point at a neighbour.
            EXPECT_EQ(&tag.GetAttributeTextAt(i), tag.FindAttributeText(lower(names[i])));
        }
        // Adding right after the block was fitted to its contents makes it grow again.
        tag.SetAttributeText(L"added", L"last");

        CQZ_HTMLTag copy(tag);
        CQZ_HTMLTag assigned(L"p");
        assigned.ReplaceAttributeText(L"stale", L"x");
        assigned = tag;
        CQZ_HTMLTag into(L"p");
        tag.CopyAttributesTo(into);
        for (const CQZ_HTMLTag* other : {&copy, &assigned, &into}) {
            // CopyAttributesTo passes on the attributes but not the name, so "into" remains a "p"
            // and need not equal the "td".
            EXPECT_TRUE(other->IsEqual(tag) || other == &into);
            ASSERT_EQ(tag.GetAttributeCount(), other->GetAttributeCount());
            for (int32_t i = 0; i < tag.GetAttributeCount(); ++i) {
                EXPECT_EQ(tag.GetAttributeNameAt(i), other->GetAttributeNameAt(i));
                EXPECT_NE(&tag.GetAttributeTextAt(i), &other->GetAttributeTextAt(i)) << "each tag owns its values";
            }
        }
        EXPECT_STREQ(L"last", copy.GetAttributeText(L"ADDED"));
        EXPECT_FALSE(assigned.HasAttribute(L"stale"));

        // Fitting a tag with no attributes must leave it usable, as setting a new one below shows.
        tag.RemoveAllAttributes();
        tag.FitAttributes();
        EXPECT_EQ(nullptr, tag.FindAttributeText(names[0]));
        tag.SetAttributeText(L"again", L"1");
        EXPECT_EQ(1, tag.GetAttributeCount());
        EXPECT_STREQ(L"1", tag.GetAttributeText(L"again"));
    }
}

// Past a few names a tag finds them through an index, which must answer as a walk over the names:
// any case, names whose hashes agree (n512789 and n749192 under the index's hash), a name set again,
// absent names, through the index's growth and after a removal rebuilds it.
TEST(HTMLTag, IndexedLookUpsAnswerAsAWalkOverTheNames)
{
    // The plain walk is the yardstick: it takes the first name that matches ignoring case, or
    // null. Results are compared by address, so an absent name has to give null from both sides. A
    // failing assert leaves only this lambda, and the test carries on.
    const auto expectAsWalk = [](const CQZ_HTMLTag& tag, const std::vector<CQZ_String>& queries) {
        for (const CQZ_String& query : queries) {
            const CQZ_String* walked = nullptr;
            for (int32_t i = 0; i < tag.GetAttributeCount() && !walked; ++i)
                if (tag.GetAttributeNameAt(i).EqualNoCase(query))
                    walked = &tag.GetAttributeTextAt(i);
            ASSERT_EQ(walked, tag.FindAttributeText(query)) << QZ_TestNarrow(query);
        }
    };
    for (const int32_t count : {17, 100, 1000}) {
        SCOPED_TRACE(count);
        CQZ_HTMLTag tag(L"p");
        // Besides the two names with equal hashes the list holds names that are never set: a
        // stored name with a letter added, a bare prefix, and close relatives such as "b0".
        std::vector<CQZ_String> queries = {L"N512789", L"n749192", L"a", L"a-1", L"n512789x", L"b0"};
        // One of the clashing names goes in first and the other last, so the index has grown in
        // between when they meet.
        tag.ReplaceAttributeText(L"n512789", L"first");
        for (int32_t i = 0; i < count; ++i) {
            CQZ_String name;
            name.Format(i % 3 ? L"a%d" : L"A%d", i);
            tag.ReplaceAttributeText(name, name);
            CQZ_String upper = name;
            upper.MakeUpper();
            CQZ_String lower = name;
            lower.MakeLower();
            queries.push_back(upper);
            queries.push_back(lower);
        }
        tag.ReplaceAttributeText(L"N749192", L"second");
        tag.ReplaceAttributeText(L"A1", L"again");
        // The loop's names plus the two clashing ones; setting "A1" changed the existing "a1" and
        // added nothing.
        EXPECT_EQ(count + 2, tag.GetAttributeCount());
        EXPECT_STREQ(L"first", tag.GetAttributeText(L"n512789"));
        EXPECT_STREQ(L"second", tag.GetAttributeText(L"n749192"));
        EXPECT_STREQ(L"again", tag.GetAttributeText(L"a1"));
        // Index 0 holds n512789 and index 1 holds A0, which puts a1 at 2.
        EXPECT_EQ(CQZ_String(L"a1"), tag.GetAttributeNameAt(2)) << "a name set again keeps its place and spelling";
        expectAsWalk(tag, queries);
        // Removing the first attribute moves all the others down by one. The removed name must now
        // be missing, while n749192 with the same hash must still be found.
        tag.RemoveAttribute(L"n512789");
        expectAsWalk(tag, queries);
    }
}

// A value reads, compares, copies and writes alike whatever form the tag keeps it in: a plain text,
// an empty one, one beyond Latin-1, and a function whose arguments only a value object holds.
TEST(HTMLTag, ValuesKeepTheirFormThroughCopiesMergesAndDetaching)
{
    struct SCase
    {
        const char* mName;
        const wchar_t* mText;
        std::vector<const wchar_t*> mArguments;
    };
    const SCase cases[] = {
        {"plain", L"a b.gif", {}},
        {"empty", L"", {}},
        {"beyond Latin-1", L"\x65e5\x672c \x0100\x20ac", {}},
        {"with arguments", L"rect", {L"1", L"2"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.mName);
        const int32_t arguments = static_cast<int32_t>(c.mArguments.size());
        auto* value = new CQZ_CSSValue(c.mText);
        for (const wchar_t* argument : c.mArguments)
            value->AddArgumentText(argument);
        CQZ_HTMLTag tag(L"img");
        // With alt in front, the tested attribute sits at index 1, which the calls by position
        // below rely on.
        tag.ReplaceAttributeText(L"alt", L"x");
        tag.SetAttributeValue(L"v", value);
        EXPECT_EQ(CQZ_String(c.mText), tag.GetAttributeText(L"V"));
        EXPECT_EQ(arguments > 0, tag.AttributeHasArgumentsAt(1));

        // The same attributes built from text alone. They equal the first tag only when the value
        // has no arguments, because the text "rect" says nothing of them.
        CQZ_HTMLTag plain(L"img");
        plain.ReplaceAttributeText(L"alt", L"x");
        plain.ReplaceAttributeText(L"v", c.mText);
        EXPECT_EQ(arguments == 0, tag.IsEqual(plain)) << "a function equals no plain text";
        EXPECT_EQ(arguments == 0, plain.IsSubsetOf(tag));

        CQZ_HTMLTag copy(tag);
        // Both attributes exist here with other values, so the merge has to overwrite them, and
        // the text "old" may have to give way to a value object.
        CQZ_HTMLTag merged(L"img");
        merged.ReplaceAttributeText(L"alt", L"y");
        merged.ReplaceAttributeText(L"v", L"old");
        merged.MergeAttributes(tag);
        CQZ_HTMLTag assigned(L"img");
        // The tag first holds the plain form, so that the assignment has something to replace.
        assigned.AssignAttributes(plain);
        assigned = tag;
        for (const CQZ_HTMLTag* other : {&copy, &merged, &assigned}) {
            EXPECT_TRUE(other->IsEqual(tag));
            EXPECT_EQ(ExportedAttributes(tag), ExportedAttributes(*other));
            // The returned value is a separate object that the caller owns, hence the unique_ptr.
            std::unique_ptr<CQZ_CSSValue> read(other->CopyAttributeValueAt(1));
            EXPECT_EQ(CQZ_String(c.mText), read->GetText());
            EXPECT_EQ(arguments, read->GetArgumentCount());
        }
        // Detaching must yield a full value object with its arguments, even where the tag held
        // only text.
        std::unique_ptr<CQZ_CSSValue> detached(copy.DetachAttribute(L"v"));
        ASSERT_NE(nullptr, detached);
        EXPECT_EQ(CQZ_String(c.mText), detached->GetText());
        ASSERT_EQ(arguments, detached->GetArgumentCount());
        for (int32_t i = 0; i < arguments; ++i)
            EXPECT_EQ(CQZ_String(c.mArguments[i]), detached->GetArgumentText(i));
        EXPECT_FALSE(copy.HasAttribute(L"v"));
        EXPECT_TRUE(tag.HasAttribute(L"v")) << "the copy's value was its own";

        // Setting text over a function drops its arguments with it; otherwise "now plain" would
        // still be treated as a function.
        tag.SetAttributeText(L"v", L"now plain");
        EXPECT_FALSE(tag.AttributeHasArgumentsAt(1));
        EXPECT_EQ(CQZ_String(L"now plain"), tag.GetAttributeText(L"v"));
    }
}

// A tag read whole (FitAttributes) holds a long value of units below 256 in 8 bits, the id too; the
// class, short values and values beyond Latin-1 stay as they are. Every reader gets the exact text, a text
// handed out stays where it is, and copies, comparisons, values and writing answer as for the tag
// that was never read whole, before and after the text was first asked for.
TEST(HTMLTag, ATagReadWholeAnswersEveryReaderAsBefore)
{
    struct SCase
    {
        const char* mName;
        const wchar_t* mText;
        bool mEightBit;
    };
    // The Latin-1 row includes 0x01, 0x80 and 0xff, the last unit that fits in 8 bits; the row
    // after it has 0x0100, the first that does not. One such unit keeps the whole value in UTF-16.
    const SCase cases[] = {
        {"short", L"top.html", false},
        {"long ASCII", L"https://example.org/docs/api/assert.html#assert_value_message", true},
        {"long Latin-1 to its ends", L"caf\x00e9-\x0080\x00ff-\x0001-r\x00e9sum\x00e9-of-the-target.html", true},
        {"long beyond Latin-1", L"caf\x00e9-\x0100-r\x00e9sum\x00e9-of-the-target-\x20ac.html", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.mName);
        const CQZ_String text(c.mText);
        // This tag is never fitted and serves as the yardstick for the other.
        CQZ_HTMLTag unread(L"a");
        unread.ReplaceAttributeText(L"href", c.mText);
        unread.ReplaceAttributeText(L"CLASS", c.mText);
        unread.ReplaceAttributeText(L"id", c.mText);
        unread.ReplaceAttributeText(L"width", L"40");
        CQZ_HTMLTag tag(unread);
        tag.FitAttributes();
        // A null mWide says that the value is held in 8 bits. Code that reads the units must check
        // which of the two forms it was given.
        EXPECT_EQ(c.mEightBit, tag.GetAttributeUnitsAt(0).mWide == nullptr);
        EXPECT_NE(nullptr, tag.GetAttributeUnitsAt(1).mWide) << "the class stays UTF-16";
        EXPECT_EQ(c.mEightBit, tag.GetAttributeUnitsAt(2).mWide == nullptr) << "the id is held as other values";
        // The comparison is by content, so an 8-bit value and a UTF-16 value with the same units
        // are equal.
        EXPECT_TRUE(tag.GetAttributeUnitsAt(0) == unread.GetAttributeUnitsAt(0));

        // Readers that take a copy or compare, first without and then with the UTF-16 form made.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "before a string was asked for" : "after");
            EXPECT_EQ(ExportedAttributes(unread), ExportedAttributes(tag));
            CQZ_String copied;
            EXPECT_TRUE(tag.CopyAttributeText(L"HREF", copied));
            EXPECT_EQ(text, copied);
            EXPECT_TRUE(tag.HasNonEmptyAttribute(L"href"));
            EXPECT_TRUE(tag.IsEqual(unread));
            EXPECT_TRUE(unread.IsSubsetOf(tag));
            std::unique_ptr<CQZ_CSSValue> value(tag.CopyAttributeValueAt(0));
            EXPECT_EQ(text, value->GetText());
            if (pass == 0) {
                // Asking for the string makes the UTF-16 form of a value held in 8 bits. It is
                // done in the first pass only, after the readers above have run without it, so the
                // second pass meets them with it.
                const wchar_t* pointer = tag.GetAttributeText(L"href");
                EXPECT_EQ(text, pointer);
                // Two plain pointers are compared here, which checks the address; the line before
                // compares text because one side is a string object.
                EXPECT_EQ(pointer, tag.GetAttributeText(L"Href")) << "the text handed out stays where it is";
                EXPECT_EQ(pointer, tag.GetAttributeTextAt(0).GetText());
                CQZ_String name;
                EXPECT_EQ(text, *tag.GetAttributeAt(0, name));
            }
            const CQZ_String* className = nullptr;
            CQZ_String id;
            // The class comes back as a pointer to the stored string, which works because it stays
            // in UTF-16. The id may be held in 8 bits and is therefore copied out.
            ASSERT_TRUE(tag.FindClassAndID(className, id));
            ASSERT_NE(nullptr, className);
            EXPECT_EQ(text, *className);
            EXPECT_EQ(text, id);
            CQZ_CSSSimpleSelector step;
            step.SetFromElement(tag);
            CQZ_CSSHeldSelector held;
            held.SetFromElement(tag);
            // as_const gives both pointers the same type, without which the braced list would not
            // compile.
            for (const CQZ_CSSSimpleSelector* selector : {&std::as_const(step), &held.Get()}) {
                EXPECT_EQ(text, selector->GetID());
                EXPECT_EQ(text, selector->GetClass());
            }
            // This asks for the id's string as well, and comes last so that the selectors of the
            // first pass have read the id without it.
            EXPECT_EQ(text, tag.GetAttributeText(L"ID"));
        }

        // Copies share the value until one changes it; each change is its holder's own.
        CQZ_HTMLTag copy(tag);
        CQZ_HTMLTag merged(L"a");
        merged.ReplaceAttributeText(L"href", L"old");
        merged.MergeAttributes(tag);
        for (const CQZ_HTMLTag* other : {&copy, &merged}) {
            EXPECT_TRUE(other->IsEqual(unread));
            EXPECT_EQ(ExportedAttributes(unread), ExportedAttributes(*other));
        }
        // Changing the copy must not write into a value it shares with the tag, which still has to
        // give the old text afterwards.
        copy.SetAttributeText(L"href", L"changed");
        EXPECT_EQ(CQZ_String(L"changed"), copy.GetAttributeText(L"href"));
        EXPECT_EQ(text, tag.GetAttributeText(L"href"));
        std::unique_ptr<CQZ_CSSValue> detached(merged.DetachAttribute(L"href"));
        ASSERT_NE(nullptr, detached);
        EXPECT_EQ(text, detached->GetText());
        EXPECT_EQ(text, tag.GetAttributeText(L"href"));
        // The new text is a reference into the very value being replaced, so the tag must not let
        // go of the old one before it has taken the text over.
        tag.ReplaceAttributeText(CQZ_String(L"href"), tag.GetAttributeTextAt(0));
        EXPECT_EQ(text, tag.GetAttributeText(L"href")) << "set to its own text";
    }
}

// Tags read whole through one parse's set hold one block for equal long values, which outlives the set
// and each tag but the last that holds it.
TEST(HTMLTag, TagsReadWholeThroughOneSetHoldEqualValuesOnce)
{
    const wchar_t* target = L"https://example.org/docs/api/assert.html#assert_value_message";
    // The set and the first tag are made with new so that the test can end them early, while
    // another tag still uses the block.
    auto* kept = new CQZ_HTMLTag::CPackedTexts;
    auto* link = new CQZ_HTMLTag(L"a");
    link->ReplaceAttributeText(L"href", target);
    link->ReplaceAttributeText(L"id", L"here");
    CQZ_HTMLTag area(L"area");
    area.ReplaceAttributeText(L"alt", L"a map");
    area.ReplaceAttributeText(L"HREF", target);
    CQZ_HTMLTag other(L"a");
    // Only the last letter differs, and only in case. Sharing must go by the exact units, though
    // tags compare values ignoring case.
    other.ReplaceAttributeText(L"href", L"https://example.org/docs/api/assert.html#assert_value_messagE");
    link->FitAttributes(kept);
    area.FitAttributes(kept);
    other.FitAttributes(kept);
    const uint8_t* units = link->GetAttributeUnitsAt(0).mEightBit;
    ASSERT_NE(nullptr, units);
    // Equal addresses show that there is one block, even though the tags, the spelling of the
    // attribute and its position differ.
    EXPECT_EQ(units, area.GetAttributeUnitsAt(1).mEightBit);
    EXPECT_NE(units, other.GetAttributeUnitsAt(0).mEightBit);
    EXPECT_NE(nullptr, other.GetAttributeUnitsAt(0).mEightBit);

    // The set gives up its hold before it is deleted, and then the first tag goes too, which
    // leaves "area" to keep the block alive.
    kept->LetGo();
    delete kept;
    delete link;
    EXPECT_EQ(CQZ_String(target), area.GetAttributeText(L"href"));
    CQZ_HTMLTag copy(area);
    // The copy shares the block with "area", so the change must give "area" a value of its own and
    // leave the copy's text as it was.
    area.SetAttributeText(L"href", L"changed");
    EXPECT_EQ(CQZ_String(target), copy.GetAttributeText(L"href"));
    EXPECT_EQ(CQZ_String(L"changed"), area.GetAttributeText(L"href"));
}

// A value handed out for changes in place stays that value through the tag's own changes to its text,
// and a copy taken before (an undo record) brings the old text back.
TEST(HTMLTag, AValueChangedInPlaceStaysTheTagsAndACopyUndoesIt)
{
    CQZ_HTMLTag tag(L"meta");
    tag.SetAttributeText(L"editor-property", L"splitter");
    tag.SetAttributeInteger(L"value", 1);
    // The copy has to be taken before the value is handed out, since changes made through the
    // pointer do not pass through the tag.
    const CQZ_HTMLTag before(tag);
    // The tag still owns this object, so the caller may change it but not delete it. Asking again,
    // in any case, gives the same object.
    CQZ_CSSValue* held = tag.FindAttributeObject(L"value");
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(held, tag.FindAttributeObject(L"VALUE"));
    EXPECT_EQ(nullptr, tag.FindAttributeObject(L"absent"));
    // Handing out the object changes the form in which the value is kept but not its content, so
    // the tags remain equal.
    EXPECT_TRUE(tag.IsEqual(before));

    held->SetInteger(7);
    EXPECT_EQ(7, tag.GetAttributeInteger(L"value"));
    EXPECT_FALSE(tag.IsEqual(before));
    // The new text is put into the object already handed out. If the tag made a new one instead,
    // the held pointer would be left dangling.
    tag.SetAttributeText(L"value", L"9");
    EXPECT_EQ(CQZ_String(L"9"), held->GetText());
    tag.SetAttributeFlag(L"value", true);
    EXPECT_TRUE(held->IsTrue());
    EXPECT_EQ(held, tag.FindAttributeObject(L"value"));

    // Assigning replaces the attributes, so the held pointer is not used after this line.
    tag.AssignAttributes(before);
    EXPECT_TRUE(tag.IsEqual(before));
    EXPECT_EQ(1, tag.GetAttributeInteger(L"value"));
    EXPECT_EQ(CQZ_String(L"splitter"), tag.GetAttributeText(L"editor-property"));
}

TEST(HTMLTag, WritesBareAndQuotedAttributes)
{
    CQZ_TestExportContext context;
    // The flag affects only the tag's own name; attribute names are written as stored, like ISMAP
    // below.
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    CQZ_HTMLTag plain(L"br");
    plain.Export(context);
    EXPECT_EQ(CQZ_String(L"<br>"), context.GetText());
    context.ClearText();

    CQZ_HTMLTag image = MakeImage();
    image.Export(context);
    image.ExportEndTag(context);
    // The space forces quotes around the first value, the empty value leaves just its name, and 40
    // needs no quotes.
    EXPECT_EQ(CQZ_String(L"<img src=\"a b.gif\" ISMAP width=40></img>"), context.GetText());
    context.ClearText();

    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, true);
    context.SetSecondAttributeFilter(SkipWidth);
    image.Export(context);
    // The filter replaced only the width, and the space before it is still written by the tag.
    EXPECT_EQ(CQZ_String(L"<IMG src=\"a b.gif\" ISMAP w>"), context.GetText());
}

TEST(HTMLTag, ExportEachSeparatesByLineEnds)
{
    CQZ_TestExportContext context;
    // The array owns its tags and deletes them at the end of the test.
    TQZ_ObjectArray<CQZ_HTMLTag> tags(true);
    tags.Add(new CQZ_HTMLTag(L"param"));
    tags.Add(new CQZ_HTMLTag(L"area"));
    context.SetFlag(CQZ_ExportContext::kCRLF, false);
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    CQZ_HTMLTag::ExportEach(tags, context);
    // The line end stands between two tags and not after the last one. With kCRLF off it is a
    // single newline.
    EXPECT_EQ(CQZ_String(L"<param>\n<area>"), context.GetText());
    context.ClearText();
    // An empty array writes nothing, not even a line end.
    CQZ_HTMLTag::ExportEach(CQZ_PointerArray(false), context);
    EXPECT_EQ(CQZ_String(L""), context.GetText());
}
