#pragma once

// Creates the named mutex, owned by the calling thread, and keeps it until the process ends.
// False when another process already holds the name.
bool ClaimSingleInstance(const wchar_t* name);
