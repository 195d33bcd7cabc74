// CSV text split into records: quoting, line ends, the byte-order mark,
// and the records that are not well formed.

#include "measurement/csv_records.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {
namespace {

using Records = std::vector<std::vector<std::string>>;

struct RecordsCase {
    std::string name;
    std::string text;
    Records records;                 // the records read before the end or the error
    std::vector<std::size_t> lines;  // the line each of them starts on
    // The error text includes the line number, so these cases also pin down where a fault is
    // reported.
    std::string error;               // empty: the text is read to its end
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const RecordsCase& c, std::ostream* out)
{
    *out << c.name;
}

class CsvRecords : public ::testing::TestWithParam<RecordsCase> {};

TEST_P(CsvRecords, SplitsTheTextIntoFields)
{
    const RecordsCase& c = GetParam();
    CsvReader reader(c.text);
    Records records;
    std::vector<std::size_t> lines;
    std::vector<std::string> fields;
    // The same vector is passed to each call, so the loop also shows that fields of one record do
    // not leak into the next.
    while (reader.next(fields)) {
        records.push_back(fields);
        // Read after next() has succeeded, line() gives the line on which the record just returned
        // starts, not the line where reading stopped.
        lines.push_back(reader.line());
    }
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(reader.error(), c.error);
    // Holds both after a normal end and after an error: the reader must not resume in the middle
    // of a broken record.
    EXPECT_FALSE(reader.next(fields)) << "a reader that has stopped stays stopped";
}

const RecordsCase kRecordsCases[] = {
    {"Nothing", "", {}, {}, ""},
    {"LineFeeds", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}, ""},
    {"Crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}, ""},
    {"NoLineEndAtTheEnd", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}, ""},
    {"MixedLineEnds", "a\r\nb\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}, {1, 2, 3, 4}, ""},
    {"EmptyFields", ",,\n", {{"", "", ""}}, {1}, ""},
    {"CommaAtTheEnd", "a,\r\n", {{"a", ""}}, {1}, ""},
    {"BlankLineIsOneEmptyField", "a\n\nb\n", {{"a"}, {""}, {"b"}}, {1, 2, 3}, ""},
    {"QuotedComma", "\"a, b\",c\r\n", {{"a, b", "c"}}, {1}, ""},
    {"DoubledQuotes", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}, {1}, ""},
    {"OnlyAQuote", "\"\"\"\"\n", {{"\""}}, {1}, ""},
    {"EmptyQuoted", "\"\",x", {{"", "x"}}, {1}, ""},
    {"QuotedLastFieldWithoutLineEnd", "x,\"1\"", {{"x", "1"}}, {1}, ""},
    {"LineBreaksInQuotes", "\"one\r\ntwo\nthree\",3\r\n4,5\r\n",
     {{"one\r\ntwo\nthree", "3"}, {"4", "5"}}, {1, 4}, ""},
    {"QuotedCrlfRecordEnd", "\"a\"\r\n\"b\"\r\n", {{"a"}, {"b"}}, {1, 2}, ""},
    // Not RFC 4180, but what a spreadsheet would make of it: kept as written.
    {"QuoteInsideUnquotedField", "a\"b,c\n", {{"a\"b", "c"}}, {1}, ""},
    {"SpacesKept", " a , \"b\"\n", {{" a ", " \"b\""}}, {1}, ""},
    {"Cyrillic", "Точка,x на снимке (пикс.)\r\n", {{"Точка", "x на снимке (пикс.)"}}, {1}, ""},
    {"UnclosedQuote", "a,b\n\"open,x\ny\n", {{"a", "b"}}, {1}, "line 2: a quoted field is not closed"},
    {"UnclosedQuoteAfterLineBreaks", "\"a\nb\",\"c\r\nd", {}, {},
     "line 2: a quoted field is not closed"},
    {"TextAfterClosingQuote", "x\n\"a\"b,c\n", {{"x"}}, {1},
     "line 2: text after the closing quote of a field"},
    {"TextAfterQuoteOnLaterLine", "\"a\nb\" c\n", {}, {},
     "line 2: text after the closing quote of a field"},
};

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CsvRecords, ::testing::ValuesIn(kRecordsCases),
                         [](const auto& info) { return info.param.name; });

// The first record leaves three fields in the vector; after the second, "b" and "c" must be gone,
// not just "a" overwritten.
TEST(CsvRecords, AFieldListLongerThanTheRecordIsCutToIt)
{
    CsvReader reader("a,b,c\nd\n");
    std::vector<std::string> fields;
    ASSERT_TRUE(reader.next(fields));
    ASSERT_TRUE(reader.next(fields));
    EXPECT_EQ(fields, std::vector<std::string>{"d"});
}

struct MarkCase {
    std::string name;
    std::string text;
    std::string expected;
};

void PrintTo(const MarkCase& c, std::ostream* out)
{
    *out << c.name;
}

class ByteOrderMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ByteOrderMark, IsDroppedOnceFromTheStart)
{
    EXPECT_EQ(without_byte_order_mark(GetParam().text), GetParam().expected);
}

// A hex escape in a literal takes in every hex digit that follows, so the text after a mark starts
// with x here; a letter from a to f would be read as part of the last byte. Only a complete mark
// at the very start is dropped, and only one of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ByteOrderMark,
    ::testing::Values(MarkCase{"Marked", "\xEF\xBB\xBFx,y", "x,y"},
                      MarkCase{"Unmarked", "x,y", "x,y"},
                      MarkCase{"OnlyTheMark", "\xEF\xBB\xBF", ""},
                      MarkCase{"Nothing", "", ""},
                      MarkCase{"TwoMarksLoseOne", "\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
                      MarkCase{"HalfAMarkStays", "\xEF\xBBx", "\xEF\xBBx"},
                      MarkCase{"MarkLaterStays", "x\xEF\xBB\xBF", "x\xEF\xBB\xBF"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vantrel
