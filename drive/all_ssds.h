#pragma once
// Whether the drive set also keeps the SSDs of the two further families (standard-wear SATA and
// NVMe) besides the two decoded controller families: the setting AllSSDs, read before the drive
// set is made. Off by default.
bool AllSSDsEnabled();
void EnableAllSSDs(bool enabled);
