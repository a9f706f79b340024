// For the benchmark's second build only: the row's date-time field read and written through the
// fast date-time text (util/date_time_text.h) in place of Lexical_Cast and the stream, with
// the same checks as the snapshots' own field functions. Linked ahead of the core library,
// whose definitions of the same two functions it shadows, it shows what the first update costs
// once the snapshots use the fast text.
#include "status/csv_row.h"
#include "util/date_time_text.h"

boost::posix_time::ptime ParseTimeField(const std::string& field)
{
    const boost::posix_time::ptime time = ParseDateTimeText(field);
    if (time.is_special()) {
        throw boost::bad_lexical_cast(typeid(std::string), typeid(boost::posix_time::ptime));
    }
    (void)time.date().year();
    return time;
}

std::string TimeFieldText(const boost::posix_time::ptime& time)
{
    return DateTimeText(time);
}
