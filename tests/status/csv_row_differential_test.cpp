// The fast paths of the history row reading against Boost's own tools, over generated and
// malformed texts: the field splitter against the Tokenizer, the number fields and the date-time
// field against Lexical_Cast, and both families' ReadFromCSV against a reader made of those
// originals alone (the same acceptance, values, trace lines and what a short row leaves).
#include "status/csv_row.h"
#include "status/csv_row_reference.h"
#include "status/qx_idx_status.h"
#include "status/qx_jmf_status.h"
#include "tests/support/sample_statuses.h"
#include "util/date_time_text.h"
#include "util/debug_capture.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using boost::posix_time::ptime;

// One engine seeded by the caller drives every draw, so a failing text comes again on the next
// run. The draws follow each other in one sequence: adding or reordering a call changes all later
// texts, and the minimum counts the tests expect may then need another look.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    // Gives a value from 0 to count - 1. The count must be at least 1, since count - 1 on 0 wraps
    // to the largest size_t and the result could then be any index.
    std::size_t Below(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }
    bool OneIn(std::size_t count) { return Below(count) == 0; }

    std::string Digits(std::size_t count)
    {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            text += static_cast<char>('0' + Below(10));
        }
        return text;
    }

    // Mostly numbers as a log holds them, often at a width's end, sometimes with what Lexical_Cast
    // may or may not take around or inside them.
    std::string Number()
    {
        // The ends of both widths, one past them, and the values around a tenth of them. From
        // 429496729 one more digit still fits 32 bits when it is 0 to 5 and overflows from 6,
        // which is where an overflow test made digit by digit can go wrong.
        static const char* const kEdges[] = {"0", "4294967295", "4294967296", "18446744073709551615",
                                             "18446744073709551616", "99999999999999999999", "429496729",
                                             "1844674407370955161", "4294967290", "18446744073709551610"};
        static const char* const kNoise[] = {"+", "-", " ", "\t", "\r", "\n", "\xff", "\x80",
                                             "x", "e", ".", "0x", "++", "+-", "5"};
        std::string text;
        switch (Below(5)) {
        case 0:
            text = kEdges[Below(std::size(kEdges))];
            break;
        case 1:
            // Up to 24 zeros before up to 21 digits, so a text may be far longer than 20
            // characters and still hold a small value. A limit on length alone would fail here.
            text = std::string(Below(25), '0') + Digits(Below(22));
            break;
        default:
            text = Digits(Below(21));
            break;
        }
        // One text in three gets one or two insertions, each at any place from before the first
        // character to after the last.
        for (std::size_t n = OneIn(3) ? 1 + Below(2) : 0; n > 0; --n) {
            // The NUL byte is built with a length because an entry of kNoise would end at it and
            // insert nothing.
            const std::string noise = Below(8) == 0 ? std::string(1, '\0') : kNoise[Below(std::size(kNoise))];
            text.insert(Below(text.size() + 1), noise);
        }
        return text;
    }

    // Any bytes, commas and digits the most frequent.
    std::string Bytes(std::size_t count)
    {
        static const char kAlphabet[] = ",,,,0123456789 \t\r+-.:";
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            // One byte in six is drawn from all 256 values. The rest come from the alphabet, whose
            // closing NUL is left out by the - 1.
            text += OneIn(6) ? static_cast<char>(Below(256)) : kAlphabet[Below(sizeof kAlphabet - 1)];
        }
        return text;
    }

    std::string Time()
    {
        static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                              "Aug", "Sep", "Oct", "Nov", "Dec", "jan", "Foo"};
        char text[64];
        // The ranges run just past what a date and time can hold: years from 1390, below Boost's
        // first year 1400, days 0 to 32, hours to 25, minutes and seconds to 61. With these bounds
        // the text is 20 characters long, well within the buffer.
        std::snprintf(text, sizeof text, "%04zu-%s-%02zu %02zu:%02zu:%02zu", OneIn(20) ? 9999 : 1390 + Below(700),
                      kMonths[OneIn(10) ? Below(std::size(kMonths)) : Below(12)], Below(33), Below(26),
                      Below(62), Below(62));
        std::string time = text;
        if (OneIn(8)) {
            // One stray character at any place takes the text out of the exact written form, which
            // Lexical_Cast may still accept or not.
            time.insert(Below(time.size() + 1), 1, " +-.5\xff"[Below(6)]);
        }
        return time;
    }

private:
    std::mt19937 random_;
};

std::vector<std::string> FastFields(const std::string& row)
{
    // The reader hands out views, which own no characters, so each field is copied into a string
    // before the next is read.
    std::vector<std::string> fields;
    CSVFieldReader reader(row);
    std::string_view field;
    while (reader.Next(field)) {
        fields.emplace_back(field);
    }
    return fields;
}

std::vector<std::string> TokenizerFields(const std::string& row)
{
    // The expected side of the splitting test, and also how the row tests below take a written row
    // apart into its columns.
    std::vector<std::string> fields;
    TokenizerFieldReader reader(row);
    std::string field;
    while (reader.Next(field)) {
        fields.push_back(field);
    }
    return fields;
}

// "ok " and the value, or the exception's type and text.
template <class Parse>
std::string Outcome(Parse parse)
{
    try {
        std::ostringstream out;
        // When parse throws, the "ok " already written goes away with the stream, so a result is
        // either a whole value or an exception.
        out << "ok " << parse();
        return out.str();
    } catch (const std::exception& error) {
        // The type is the thrown one, not std::exception, since the error is caught by reference.
        // A fast path that refuses the same text with another exception type or message therefore
        // counts as a difference.
        return std::string("threw ") + typeid(error).name() + " " + error.what();
    }
}

template <class T>
void ExpectSameNumber(const std::string& text, int& fast)
{
    // Lexical_Cast's outcome is the measure for three readings: the whole field, the field at the
    // head of a row, and the digits-only path where it applies. ASSERT leaves only this function,
    // so after a failure the calling loop goes on to its next text.
    const std::string expected = Outcome([&] { return ParseUnsignedFieldByLexicalCast<T>(text); });
    ASSERT_EQ(Outcome([&] { return ParseUnsignedField<T>(text); }), expected)
        << sizeof(T) * 8 << "-bit field \"" << text << "\"";
    // Only a text that comes back as the first field can be compared: a comma inside would end it
    // early, and an empty one is no field to look for at the head of these rows.
    if (!text.empty() && text.find(',') == std::string::npos) {
        // The same field first in a row, with the row going on after it and not.
        for (const std::string& row : {text, text + ",12345678,9", text + ",,"}) {
            CSVFieldReader reader(row);
            T first = 0;
            // A row in which no field is found gives 7 and not the initial 0, because 0 is an
            // expected value for texts such as "00" and would hide the miss.
            ASSERT_EQ(Outcome([&] { return reader.NextUnsigned(first) ? first : T(7); }), expected)
                << sizeof(T) * 8 << "-bit field first in \"" << row << "\"";
        }
    }
    T value = 0;
    // This path may decline a text, and that is no failure. What it does take must have
    // Lexical_Cast's value, and the count lets the caller check that the path was reached at all.
    if (ParseDecimalDigits(std::string_view(text), value)) {
        ASSERT_EQ("ok " + std::to_string(value), expected) << "\"" << text << "\"";
        ++fast;
    }
}

TEST(CSVRowFastPaths, SplitsAsTheTokenizer)
{
    // The text with a NUL inside is given its length of 5, as it would otherwise end after "1,".
    // The long ones try a thousand separators in a row and one field of 70000 characters.
    const std::vector<std::string> fixed = {
        "", ",", ",,,,", "a", ",a", "a,", ",a,", "a,,b", "a,,,,,b,,", " , ", "a , b", " ,, ",
        "2009-Jan-05 13:45:12,1,2,3", std::string("1,\0,2", 5), std::string(1000, ','),
        std::string(70000, '7'), "\xff,\x80\x01,\r\n,", ",,\t,,"};
    for (const std::string& row : fixed) {
        ASSERT_EQ(FastFields(row), TokenizerFields(row)) << "\"" << row << "\"";
    }
    Generator generate(1);
    for (int i = 0; i < 30000; ++i) {
        // One row in a hundred may reach 2999 bytes, the others stay below 60.
        const std::string row = generate.Bytes(generate.Below(i % 100 == 0 ? 3000 : 60));
        ASSERT_EQ(FastFields(row), TokenizerFields(row)) << "\"" << row << "\"";
    }
}

TEST(CSVRowFastPaths, ReadsNumbersAsLexicalCast)
{
    // Leading zeros make a text long without making it large, so 100000 zeros and a 1 stand beside
    // a million nines. "\0" and "5" are two literals because "\05" would be read as one octal
    // escape.
    const std::vector<std::string> fixed = {
        "", "0", "00", "4294967295", "4294967296", "04294967295", "0000000000000000004294967295",
        "18446744073709551615", "18446744073709551616", "018446744073709551615",
        "00000000000000000000000000018446744073709551615", "99999999999999999999", "100000000000000000000",
        "+5", "+", "-", "-0", "-5", "--5", " 5", "5 ", " ", "\t5", "5\r", "1e3", "0x10", "1.0", "١",
        std::string("5\0", 2), std::string("\0" "5", 2), "\xff", std::string(1000000, '9'),
        std::string(100000, '0') + "1", "+4294967295", "+4294967296", "+18446744073709551615"};
    int fast32 = 0, fast64 = 0;
    for (const std::string& text : fixed) {
        ExpectSameNumber<std::uint32_t>(text, fast32);
        ExpectSameNumber<std::uint64_t>(text, fast64);
    }
    Generator generate(2);
    for (int i = 0; i < 60000; ++i) {
        const std::string text = generate.Number();
        ExpectSameNumber<std::uint32_t>(text, fast32);
        ExpectSameNumber<std::uint64_t>(text, fast64);
    }
    // A 32-bit value has at most 10 digits after its zeros while the generated texts run to 20 and
    // more, so fewer of them fit and this floor is lower than the 64-bit one.
    EXPECT_GT(fast32, 15000) << "the generator reaches the 32-bit fast path";
    EXPECT_GT(fast64, 25000) << "the generator reaches the 64-bit fast path";
}

// Each field read in the one pass of NextUnsigned, against the Tokenizer's field through
// Lexical_Cast: the same fields, values and exceptions, the same end of the row.
template <class T>
void ExpectSameNumberFields(const std::string& row)
{
    // Holds one outcome for each field up to the first exception, then the plain text of the
    // fields after it. For "1,x,3" that is "ok 1", a "threw" entry and "field 3", so the list also
    // shows where the reader stands after a refusal.
    std::vector<std::string> fast;
    CSVFieldReader reader(row);
    for (;;) {
        T value = 0;
        bool more = false;
        const std::string outcome = Outcome([&] {
            more = reader.NextUnsigned(value);
            return value;
        });
        // At the end of the row the outcome is "ok 0" from the untouched value. It belongs to no
        // field, so it is dropped and not recorded.
        if (outcome.compare(0, 3, "ok ") == 0 && !more) {
            break;
        }
        fast.push_back(outcome);
        if (outcome.compare(0, 3, "ok ") != 0) {
            std::string_view rest;
            // Reading on with Next shows that the refused field was passed over exactly once. A
            // reader left before or beyond it would give one field too many or too few.
            while (reader.Next(rest)) {
                fast.push_back("field " + std::string(rest));
            }
            break;
        }
    }
    std::vector<std::string> expected;
    TokenizerFieldReader tokens(row);
    std::string field;
    while (tokens.Next(field)) {
        expected.push_back(Outcome([&] { return ParseUnsignedFieldByLexicalCast<T>(field); }));
        if (expected.back().compare(0, 3, "ok ") != 0) {
            // Uses up the remaining fields, so the outer loop finds none and ends, just as the
            // fast side stops after its first exception.
            while (tokens.Next(field)) {
                expected.push_back("field " + field);
            }
        }
    }
    ASSERT_EQ(fast, expected) << sizeof(T) * 8 << "-bit fields of \"" << row << "\"";
}

TEST(CSVRowFastPaths, ReadsNumberFieldsInOnePassAsLexicalCast)
{
    Generator generate(5);
    for (int i = 0; i < 20000; ++i) {
        std::string row;
        for (std::size_t n = generate.Below(8); n > 0; --n) {
            // Up to seven pieces with none, one or two commas before each. Without a comma two
            // pieces run together into one longer field, and the random bytes may bring commas of
            // their own.
            row += std::string(generate.Below(3), ',') + (generate.OneIn(4) ? generate.Bytes(3) : generate.Number());
        }
        ExpectSameNumberFields<std::uint32_t>(row);
        ExpectSameNumberFields<std::uint64_t>(row);
    }
}

TEST(CSVRowFastPaths, ReadsTheTimeAsLexicalCast)
{
    // The first and last seconds Boost's dates cover, two steps past the last one, 29 February in
    // a common and in a leap year, the special values, and near misses of the written form.
    const std::vector<std::string> fixed = {
        "2009-Jan-05 13:45:12", "1400-Jan-01 00:00:00", "9999-Dec-31 23:59:59", "9999-Dec-31 23:59:60",
        "9999-Dec-31 24:00:00", "2009-Feb-29 00:00:00", "2008-Feb-29 00:00:00", "not-a-date-time",
        "+infinity", "-infinity", "", "2009-Jan-05 13:45:12.5", " 2009-Jan-05 13:45:12"};
    Generator generate(3);
    std::vector<std::string> texts = fixed;
    for (int i = 0; i < 6000; ++i) {
        texts.push_back(generate.Time());
    }
    int accepted = 0, inWrittenForm = 0;
    for (const std::string& text : texts) {
        const std::string expected = Outcome([&] { return ParseTimeFieldByLexicalCast(text); });
        ASSERT_EQ(Outcome([&] { return ParseTimeField(text); }), expected) << "\"" << text << "\"";
        accepted += expected.compare(0, 3, "ok ") == 0 ? 1 : 0;
        ptime written;
        if (ParseWrittenDateTime(text, written)) {
            // A time taken by the strict parser must write back character for character; otherwise
            // a row kept as its own text could differ from one written from the values.
            ASSERT_EQ(DateTimeText(written), text) << "the written form writes back as itself";
            ++inWrittenForm;
        }
    }
    EXPECT_GT(inWrittenForm, 1500) << "the generator reaches the written form";
    // At least 101 texts must be accepted that the strict parser declines, which shows that the
    // other way through ParseTimeField is compared on values and not only on refusals.
    EXPECT_GT(accepted, inWrittenForm + 100) << "and texts accepted outside it";
}

// A row reader made of the originals alone: the Tokenizer, Lexical_Cast and each column's
// width. It keeps the row's fields as the snapshot would write them back, and the trace lines.
struct ReferenceRead {
    bool accepted = false;
    // Carried from row to row and never cleared, so columns that a short or bad row does not reach
    // keep what an earlier row left there.
    std::vector<std::string> fields;  // the time, then the columns, as ToCSV writes them
    std::vector<std::string> traces;
};

using ColumnReader = std::function<std::string(const std::string&)>;

template <class T>
std::string Width(const std::string& field)
{
    // Writing the number back drops its spelling: "007" becomes "7", as in a row written from
    // values. A number too large for T throws, so each column needs its right width.
    return std::to_string(ParseUnsignedFieldByLexicalCast<T>(field));
}

std::string AddressByte(const std::string& field)
{
    // The field is read with 32 bits and then cut to its low byte, so 300 gives 44 and is not
    // refused, while 4294967296 still throws.
    return std::to_string(ParseUnsignedFieldByLexicalCast<std::uint32_t>(field) & 0xFF);
}

void ReadReference(ReferenceRead& state, const std::string& row, const std::vector<ColumnReader>& columns,
                   const char* family)
{
    // Only the trace lines start afresh. The fields must already hold one entry more than there
    // are columns, as they are written by index below.
    state.traces.clear();
    TokenizerFieldReader reader(row);
    std::string field;
    state.accepted = false;
    try {
        // A row without any field is refused silently. Only an exception leaves a trace line.
        if (!reader.Next(field)) {
            return;
        }
        std::ostringstream time;
        time << ParseTimeFieldByLexicalCast(field);
        state.fields[0] = time.str();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // The row ended early: it is refused without a trace, and the columns stored so far
            // stay stored.
            if (!reader.Next(field)) {
                return;
            }
            // A column is stored as soon as it is read. If its reader throws, the assignment does
            // not happen and the old text stays.
            state.fields[i + 1] = columns[i](field);
        }
        // Reached once every column has its field. Any further fields in the row are not looked
        // at, so a longer row is accepted.
        state.accepted = true;
    } catch (const std::exception& error) {
        state.traces.push_back(std::string(family) + "::ReadFromCSV" + error.what() + "\n");
    }
}

std::string Joined(const std::vector<std::string>& fields)
{
    std::string row;
    for (const std::string& field : fields) {
        // The comma depends on the row so far being non-empty, so empty fields at the front leave
        // no comma: an empty field and "a" give "a".
        row += (row.empty() ? "" : ",") + field;
    }
    return row;
}

// A written row with some of its fields replaced, dropped, doubled or garbled, commas added.
std::string Garbled(const std::string& written, Generator& generate)
{
    std::vector<std::string> fields = TokenizerFields(written);
    // Up to three changes, each on the result of the one before. In one row of four there are
    // none.
    for (std::size_t n = generate.Below(4); n > 0; --n) {
        const std::size_t at = generate.Below(fields.size());
        switch (generate.Below(7)) {
        case 0:
            // The first field gets a date-time, the others a number, so that many changed rows
            // still get past the time and reach the columns.
            fields[at] = at == 0 ? generate.Time() : generate.Number();
            break;
        case 1:
            fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 2:
            fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(at), generate.Number());
            break;
        case 3:
            fields[at] = generate.Bytes(generate.Below(6));
            break;
        case 4:
            fields[at] += std::string(1 + generate.Below(3), ',');
            break;
        default:
            fields[at] = generate.Number();
            break;
        }
        // Nothing is left to pick from, and Below must not be called with 0.
        if (fields.empty()) {
            break;
        }
    }
    std::string row = Joined(fields);
    if (generate.OneIn(10)) {
        // Cuts the row anywhere, also inside a field or down to nothing, which gives rows that end
        // early.
        row.resize(generate.Below(row.size() + 1));
    }
    if (generate.OneIn(10)) {
        row.insert(0, std::string(1 + generate.Below(3), ','));
    }
    return row;
}

template <class Snapshot, class Raw>
void ExpectSameRows(const Raw& sample, const char* family, const std::vector<ColumnReader>& columns)
{
    // One snapshot and one reference go through all the rows. What a refused row leaves behind is
    // thus the starting point of the next, and a difference in a partly read row shows up.
    Snapshot snapshot(sample);
    ReferenceRead reference;
    reference.fields = TokenizerFields(snapshot.ToCSV());
    // Stops before the loop if a column was added to the snapshot without its width here, since
    // the reference would then read by a wrong list.
    ASSERT_EQ(reference.fields.size(), columns.size() + 1) << family << ": the column widths cover every column";
    // Taken before the first row is read, so each garbled row starts from the sample and not from
    // what the last row left.
    const std::string written = snapshot.ToCSV();
    Generator generate(4);
    int accepted = 0, asWritten = 0;
    for (int i = 0; i < 6000; ++i) {
        const std::string row = Garbled(written, generate);
        ReadReference(reference, row, columns, family);
        // Made anew for each row, so its texts match the reference's trace lines for this row
        // alone.
        ScopedDebugCapture capture;
        const bool read = snapshot.ReadFromCSV(row);
        ASSERT_EQ(read, reference.accepted) << family << " \"" << row << "\"";
        ASSERT_EQ(capture.Texts(), reference.traces) << family << " \"" << row << "\"";
        ASSERT_EQ(snapshot.ToCSV(), Joined(reference.fields)) << family << " \"" << row << "\"";
        // A row kept as its own written form must be what writing the values gives.
        ASSERT_EQ(snapshot.ToCSV(), snapshot.Clone()->ToCSV()) << family << " \"" << row << "\"";
        accepted += read ? 1 : 0;
        asWritten += snapshot.ToCSV() == row ? 1 : 0;
    }
    EXPECT_GT(accepted, 1000) << family << ": rows accepted";
    EXPECT_LT(accepted, 5000) << family << ": rows refused";
    // About 6000 x 1/4 x 9/10 x 9/10 = 1215 rows pass through Garbled untouched, which is what
    // this floor rests on.
    EXPECT_GT(asWritten, 1000) << family << ": rows in their written form";
    EXPECT_LT(asWritten, accepted) << family << ": rows not in their written form";
}

TEST(CSVRowFastPaths, BarefootRowsReadAsWithTheOriginals)
{
    const auto u32 = &Width<std::uint32_t>;
    const auto u64 = &Width<std::uint64_t>;
    // One reader for each column after the time, in row order. A wrong width shows at the limit:
    // 4294967296 is refused by the first three columns and taken by the others.
    ExpectSameRows<CQXIDXStatus>(SampleIDXStatus(), "CQXIDXStatus",
                                 {u32, u32, u32, u64, u64, u64, u64, u64, u64, u64, u64, u64, u64, u64, u64, u64,
                                  u64, u64});
}

TEST(CSVRowFastPaths, JMicronRowsReadAsWithTheOriginals)
{
    const auto u32 = &Width<std::uint32_t>;
    // The last three columns keep only the low byte of what they read, so they need their own
    // reader and not the plain 32-bit one.
    ExpectSameRows<CQXJMFStatus>(SampleJMFStatus(), "CQXJMFStatus",
                                 {u32, u32, u32, u32, u32, u32, u32, u32, &AddressByte, &AddressByte, &AddressByte});
}

}  // namespace
