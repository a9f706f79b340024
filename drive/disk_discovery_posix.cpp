#include "drive/disk_discovery.h"

// No WMI here: without simulated drives there is no disk list.
bool EnumerateSystemDisks(std::vector<DiskInfo>&)
{
    return false;
}
