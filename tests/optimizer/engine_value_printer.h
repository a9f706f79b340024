#pragma once
#include "optimizer/registry_value.h"
#include "util/text_convert.h"

#include <ostream>

// Registry values in test messages: the variant's own printing needs wide streams.
namespace boost {
inline void PrintTo(const RegistryValue& value, std::ostream* os)
{
    switch (value.which()) {
    case kNumberValue:
        *os << "number " << boost::get<std::uint32_t>(value);
        break;
    case kTextValue:
        *os << "text \"" << ToNarrow(boost::get<std::wstring>(value)) << "\"";
        break;
    default:
        *os << "list {";
        for (const std::wstring& text : boost::get<std::vector<std::wstring>>(value)) {
            *os << " \"" << ToNarrow(text) << "\"";
        }
        *os << " }";
    }
}
}  // namespace boost
