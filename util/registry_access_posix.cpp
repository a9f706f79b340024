// Natively the program's registry is one registry in memory, empty at start.
#include "util/memory_registry.h"

IRegistry& PlatformRegistry()
{
    static MemoryRegistry registry;
    return registry;
}
