/*
 * Hands out copies of one process-wide disk list, filled by the first enumeration that succeeds,
 * from the chosen source or else from the system. It also turns the DeviceID and Size texts into
 * numbers, both through one saturating integer parser.
 */
#include "drive/disk_discovery.h"


#include <cwctype>
#include <limits>
#include <utility>

namespace {

struct DiskCache {
    bool enumerated = false;
    std::vector<DiskInfo> disks;
};

DiskCache& Cache()
{
    static DiskCache cache;
    return cache;
}

DiskSource& ChosenSource()
{
    static DiskSource source;
    return source;
}

bool EnumerateFromSource(std::vector<DiskInfo>& disks)
{
    return ChosenSource() ? ChosenSource()(disks) : EnumerateSystemDisks(disks);
}

// The C runtime's text-to-integer rule: blanks, a sign, digits; saturated instead of undefined.
std::int64_t LeadingInteger(const std::wstring& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<std::wint_t>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    // A negative number may reach one further, to 2^63. That magnitude has no positive int64 form,
    // so it is returned below as the minimum instead of being negated.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - L'0');
        // The test comes before the multiplication, so nothing wraps. Once value is at the limit,
        // every further digit leaves it there.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    if (negative) {
        return value == limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(value);
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace

bool EnumerateDisks(std::vector<DiskInfo>& disks)
{
    DiskCache& cache = Cache();
    if (!cache.enumerated) {
        std::vector<DiskInfo> found;
        // The source fills a local list: a failure leaves the cache and the caller's disks as they
        // were, and the next call tries again.
        if (!EnumerateFromSource(found)) {
            return false;
        }
        cache.disks = std::move(found);
        cache.enumerated = true;
    }
    disks = cache.disks;
    return true;
}

std::int32_t DriveNumberFromDeviceId(const std::wstring& deviceId)
{
    if (deviceId.empty()) {
        return 0;
    }
    const std::size_t size = deviceId.size();
    // PHYSICALDRIVE12 gives "12" and so 12. PHYSICALDRIVE3 gives "E3", which reads as 0, so the
    // last character decides and the result is 3.
    const std::int64_t lastTwo = LeadingInteger(deviceId.substr(size >= 2 ? size - 2 : 0));
    if (lastTwo >= 10) {
        return static_cast<std::int32_t>(lastTwo);
    }
    return static_cast<std::int32_t>(LeadingInteger(deviceId.substr(size - 1)));
}

std::int64_t ParseDiskSize(const std::wstring& text)
{
    return LeadingInteger(text);
}

void UseDiskSource(DiskSource source)
{
    ChosenSource() = std::move(source);
    Cache() = DiskCache();
}
