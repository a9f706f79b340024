/*
 * Converts between a comma-separated text and a list of names. Nothing is escaped, so a name must
 * not contain a comma.
 */
#include "monitor/alert_list_text.h"

AttributeNames SplitAlertList(const std::string& text)
{
    AttributeNames names;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type comma = text.find(',', start);
        if (comma == std::string::npos) {
            break;
        }
        names.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // For "a,,b," start is now 5, the text's size, so nothing follows "a", "" and "b".
    if (start < text.size()) {
        names.push_back(text.substr(start));
    }
    return names;
}

std::string JoinAlertList(const AttributeNames& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += names[i];
    }
    return text;
}
