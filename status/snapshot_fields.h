#pragma once
// The numeric fields of a raw status as the family tables name them: one getter that widens to
// unsigned 64-bit and one parser that stores a history log field, both made from the raw
// status's own accessor and setter; and the rules the family snapshot applies over the tables.
#include "status/csv_row.h"
#include "status/snapshot_text.h"
#include "util/debug_log.h"

#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

template <class Status>
using FieldGetter = std::uint64_t (*)(const Status&);

// Takes the row's next field into the status; false when the row has no more fields.
template <class Status>
using FieldParser = bool (*)(Status&, CSVFieldReader&);

template <class Setter>
struct SetterArgument;

template <class Class, class Argument>
struct SetterArgument<void (Class::*)(Argument)> {
    using type = Argument;
};

template <class Status, auto Getter>
std::uint64_t FieldOf(const Status& status)
{
    return AsUnsigned64((status.*Getter)());
}

// The getter of a table row, from the raw status's accessor.
template <class Status, auto Getter>
constexpr FieldGetter<Status> ValueOf = &FieldOf<Status, Getter>;

// The field is read as an unsigned decimal of the setter's width; a signed field takes the
// unsigned number's bits.
template <class Status, auto Setter>
bool ParseInto(Status& status, CSVFieldReader& fields)
{
    using Argument = typename SetterArgument<decltype(Setter)>::type;
    std::make_unsigned_t<Argument> value = 0;
    if (!fields.NextUnsigned(value)) {
        return false;
    }
    (status.*Setter)(static_cast<Argument>(value));
    return true;
}

// Stores a number of a row read in its written form; false when the field cannot hold it so (the
// row is then read field by field, which decides).
template <class Status>
using FieldStore = bool (*)(Status&, std::uint64_t);

template <class Status, auto Setter>
bool StoreInto(Status& status, std::uint64_t value)
{
    using Argument = typename SetterArgument<decltype(Setter)>::type;
    using Unsigned = std::make_unsigned_t<Argument>;
    if (value > std::numeric_limits<Unsigned>::max()) {
        return false;
    }
    (status.*Setter)(static_cast<Argument>(static_cast<Unsigned>(value)));
    return true;
}

// A watched value: the name the alert lists give it, its value, and what a change text tells
// after its change line (nullptr: nothing), from the current status.
template <class Status>
struct WatchedField {
    const char* name;
    FieldGetter<Status> value;
    std::string (*detail)(const Status& current) = nullptr;
};

// A numeric column of the history log: its header name, its value, how a row's field sets it and
// how a number of a row in its written form does.
template <class Status>
struct CSVColumn {
    const char* name;
    FieldGetter<Status> value;
    FieldParser<Status> parse;
    FieldStore<Status> store;
};

template <class Status, auto Getter, auto Setter>
constexpr CSVColumn<Status> MakeColumn(const char* name)
{
    return {name, &FieldOf<Status, Getter>, &ParseInto<Status, Setter>, &StoreInto<Status, Setter>};
}

// The history row of a snapshot: its time of reading, then its columns' numbers. writtenRow is
// the row as read when it was already in its written form; it is used as it stands.
template <class Status, std::size_t N>
void AppendCSVRow(std::string& row, const Status& status, const CSVColumn<Status> (&columns)[N],
                  const std::string& writtenRow)
{
    if (!writtenRow.empty()) {
        row += writtenRow;
        return;
    }
    row.reserve(row.size() + LongestRow(N));
    AppendTimeField(row, status.TimeOfReading());
    CSVNumberFields<N> numbers;
    for (const CSVColumn<Status>& column : columns) {
        numbers.Add(column.value(status));
    }
    numbers.AppendTo(row);
}

// Every column's store called directly, so that a row's numbers are stored without a call
// through a pointer for each.
template <const auto& Columns, class Status, std::size_t... I>
bool StoreNumbers(Status& status, const std::uint64_t* numbers, std::index_sequence<I...>)
{
    return (Columns[I].store(status, numbers[I]) && ...);
}

// Reads a row into status by the columns Columns (a constant table); false for a short row (the
// fields read so far are taken over), a standard exception for a bad field. writtenRow keeps the
// row when it is in its written form.
template <const auto& Columns, class Status>
bool ReadCSVRow(const std::string& row, Status& status, std::string& writtenRow)
{
    constexpr std::size_t N = std::size(Columns);
    writtenRow.clear();
    CSVFieldReader fields(row);
    boost::posix_time::ptime time;
    if (!fields.NextTime(time)) {
        return false;
    }
    status.SetTimeOfReading(time);
    std::uint64_t numbers[N];
    if (fields.NextWrittenNumbers(numbers, N)) {
        if (StoreNumbers<Columns>(status, numbers, std::make_index_sequence<N>())) {
            writtenRow = row;
            return true;
        }
        // A number too large for its field: the field-by-field reading decides how it fails.
        fields = CSVFieldReader(row);
        fields.NextTime(time);
    }
    for (const CSVColumn<Status>& column : Columns) {
        if (!column.parse(status, fields)) {
            return false;
        }
    }
    if (fields.IsWrittenRow()) {
        writtenRow = row;
    }
    return true;
}

// A history row read into status, where anything that throws (a field beyond its type) refuses
// the row with a trace line naming the snapshot ("CQXIDXStatus::ReadFromCSV" and the error).
template <const auto& Columns, class Status>
bool ReadCSVRowOrRefuse(const char* snapshotName, const std::string& row, Status& status, std::string& writtenRow)
{
    try {
        return ReadCSVRow<Columns>(row, status, writtenRow);
    } catch (const std::exception& error) {
        writtenRow.clear();
        DebugLog() << snapshotName << "::ReadFromCSV" << error.what() << std::endl;
        return false;
    }
}

// True when a watched field differs from old's, or when there is no old status of the family.
template <class Status, std::size_t N>
bool WatchedFieldsChanged(const Status& current, const Status* old, const WatchedField<Status> (&fields)[N])
{
    if (old == nullptr) {
        return true;
    }
    for (const WatchedField<Status>& field : fields) {
        if (field.value(current) != field.value(*old)) {
            return true;
        }
    }
    return false;
}

// The two header lines: the log's title, then the column names.
template <class Status, std::size_t N>
std::string CSVHeaderLines(const char* title, const char* timeColumn, const CSVColumn<Status> (&columns)[N])
{
    std::string header = std::string(title) + "\n" + timeColumn;
    for (const CSVColumn<Status>& column : columns) {
        header += ',';
        header += column.name;
    }
    return header;
}

// One change line per watched field whose name is listed and whose value moved, each followed by
// the field's detail.
template <class Status, std::size_t N>
std::string WatchedChangeLines(const Status& current, const Status& old, const WatchedField<Status> (&fields)[N],
                               const AttributeNames& names)
{
    std::string lines;
    for (const WatchedField<Status>& field : fields) {
        const std::uint64_t oldValue = field.value(old);
        const std::uint64_t currentValue = field.value(current);
        if (HasAttributeName(names, field.name) && oldValue != currentValue) {
            lines += ChangeLine(field.name, oldValue, currentValue);
            if (field.detail != nullptr) {
                lines += field.detail(current);
            }
        }
    }
    return lines;
}
