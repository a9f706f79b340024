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
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - L'0');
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
    if (!Cache().enumerated) {
        return RediscoverDisks(disks);
    }
    disks = Cache().disks;
    return true;
}

bool RediscoverDisks(std::vector<DiskInfo>& disks)
{
    DiskCache& cache = Cache();
    std::vector<DiskInfo> found;
    if (!EnumerateFromSource(found)) {
        return false;
    }
    cache.disks = std::move(found);
    cache.enumerated = true;
    disks = cache.disks;
    return true;
}

// The digits are taken whole: reading only the last two made \\.\PHYSICALDRIVE105 drive 5, so that
// one disk was probed under another's number.
std::int32_t DriveNumberFromDeviceId(const std::wstring& deviceId)
{
    std::size_t first = deviceId.size();
    while (first > 0 && deviceId[first - 1] >= L'0' && deviceId[first - 1] <= L'9') {
        --first;
    }
    std::int64_t number = 0;
    for (std::size_t i = first; i < deviceId.size(); ++i) {
        number = number * 10 + (deviceId[i] - L'0');
        if (number > std::numeric_limits<std::int32_t>::max()) {
            return kNoDriveNumber;
        }
    }
    return static_cast<std::int32_t>(number);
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
