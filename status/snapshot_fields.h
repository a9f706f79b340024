#pragma once
// The numeric fields of a raw status as the snapshot tables name them: one getter that widens to
// unsigned 64-bit and one parser that stores a history log field, both made from the raw
// status's own accessor and setter.
#include "status/csv_row.h"
#include "status/snapshot_text.h"

#include <cstdint>
#include <string>
#include <type_traits>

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

// A field of the report or of a change text: its label or name and its value.
template <class Status>
struct NamedField {
    const char* name;
    FieldGetter<Status> value;
};

// A field of a page: its control and its value.
template <class Status>
struct PageField {
    int control;
    FieldGetter<Status> value;
};

// A numeric column of the history log: its header name, its value and how a row sets it.
template <class Status>
struct CSVColumn {
    const char* name;
    FieldGetter<Status> value;
    FieldParser<Status> parse;
};

template <class Status, auto Getter, auto Setter>
constexpr CSVColumn<Status> MakeColumn(const char* name)
{
    return {name, &FieldOf<Status, Getter>, &ParseInto<Status, Setter>};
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

// Reads a row into status; false for a short row (the fields read so far are taken over), a
// standard exception for a bad field. writtenRow keeps the row when it is in its written form.
template <class Status, std::size_t N>
bool ReadCSVRow(const std::string& row, Status& status, const CSVColumn<Status> (&columns)[N],
                std::string& writtenRow)
{
    writtenRow.clear();
    CSVFieldReader fields(row);
    boost::posix_time::ptime time;
    if (!fields.NextTime(time)) {
        return false;
    }
    status.SetTimeOfReading(time);
    for (const CSVColumn<Status>& column : columns) {
        if (!column.parse(status, fields)) {
            return false;
        }
    }
    if (fields.IsWrittenRow()) {
        writtenRow = row;
    }
    return true;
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

// One change line per watched field whose name is listed and whose value moved.
template <class Status, std::size_t N>
std::string WatchedChangeLines(const Status& current, const Status& old, const NamedField<Status> (&fields)[N],
                               const AttributeNames& names)
{
    std::string lines;
    for (const NamedField<Status>& field : fields) {
        const std::uint64_t oldValue = field.value(old);
        const std::uint64_t currentValue = field.value(current);
        if (HasAttributeName(names, field.name) && oldValue != currentValue) {
            lines += ChangeLine(field.name, oldValue, currentValue);
        }
    }
    return lines;
}
