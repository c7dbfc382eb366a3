/*
 * Checks a growing list that stores each distinct text once, in order of first appearance, with a
 * count of how often it was added. Add converts and cuts a text before comparing it, so inputs
 * that differ only in what gets cut off count as one. Init sets the starting room and may be left
 * out. The getters take a zero-based index and answer with an empty text or 0 outside the list.
 */
#include "mavix/core/CountedStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CountedStrings, CountsEqualTextsAndKeepsLetterCase)
{
    CCountedStrings list;
    list.Init(3);
    list.Add("Lac Leman");
    list.Add("lac leman");
    list.Add("Lac Leman");
    // An empty text is not stored: the count below stays at 2.
    list.Add("");

    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0), "Lac Leman");
    EXPECT_EQ(list.GetUseCount(0), 2);
    EXPECT_EQ(list.GetAt(1), "lac leman");
    EXPECT_EQ(list.GetUseCount(1), 1);
}

TEST(CountedStrings, KeepsOrderOfFirstAppearance)
{
    CCountedStrings list;
    list.Init(0);
    for (const char* text : {"Bob", "Anna", "Bob", "Carl", "Anna"})
        list.Add(text);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(0), "Bob");
    EXPECT_EQ(list.GetAt(1), "Anna");
    EXPECT_EQ(list.GetAt(2), "Carl");
}

TEST(CountedStrings, ConvertsFromDosCodePage)
{
    CCountedStrings list;
    list.Init(1);
    list.Add("M\x81nchen");  // DOS u-umlaut
    list.Add("M\xFCnchen");  // the same text once converted
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0), "M\xFCnchen");
    EXPECT_EQ(list.GetUseCount(0), 2);
}

TEST(CountedStrings, GrowsPastItsInitialRoom)
{
    CCountedStrings list;
    list.Init(0);
    EXPECT_EQ(list.GetCapacity(), 100);
    for (int i = 0; i < 1000; ++i)
        list.Add("site " + std::to_string(i));
    ASSERT_EQ(list.GetCount(), 1000);
    EXPECT_GE(list.GetCapacity(), 1000);
    EXPECT_EQ(list.GetAt(100), "site 100");
    EXPECT_EQ(list.GetAt(999), "site 999");
    // After the growth an old text must still be found at index 100 and not be appended again.
    list.Add("site 100");
    EXPECT_EQ(list.GetCount(), 1000);
    EXPECT_EQ(list.GetUseCount(100), 2);
}

TEST(CountedStrings, WorksWithoutInitAndAfterClear)
{
    CCountedStrings list;
    list.Add("a");
    EXPECT_EQ(list.GetCount(), 1);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetAt(0), "");
    list.Add("b");
    EXPECT_EQ(list.GetAt(0), "b");
}

TEST(CountedStrings, OutOfRangeIndexGivesEmptyText)
{
    CCountedStrings list;
    list.Init(1);
    list.Add("x");
    std::string out = "old";
    EXPECT_EQ(list.GetAt(&out, 1), "");
    EXPECT_EQ(out, "");
    EXPECT_EQ(list.GetAt(&out, 0), "x");
    EXPECT_EQ(out, "x");
    EXPECT_EQ(list.GetAt(-1), "");
    EXPECT_EQ(list.GetUseCount(-1), 0);
    EXPECT_EQ(list.GetUseCount(1), 0);
}

TEST(CountedStrings, CutsLongTextsAndStopsAtNul)
{
    CCountedStrings list;
    list.Init(1);
    list.Add(std::string(300, 'x'));
    // Cut to 259 characters, this loses its y and equals the first text, which was cut too.
    list.Add(std::string(259, 'x') + "y");
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0).size(), 259u);
    EXPECT_EQ(list.GetUseCount(0), 2);

    const char withNul[] = "ab\0cd";
    // The explicit length 5 carries the NUL and cd into Add; a view made from the pointer alone
    // would already end at ab.
    list.Add(std::string_view(withNul, 5));
    EXPECT_EQ(list.GetAt(1), "ab");
}

}  // namespace
