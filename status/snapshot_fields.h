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
