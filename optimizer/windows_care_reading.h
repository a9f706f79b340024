#pragma once
// Reads what Windows already does (windows_care.h) without changing or creating anything.
#include "drive/disk_info.h"
#include "optimizer/disk_cache.h"
#include "optimizer/windows_care.h"

#include <string>
#include <vector>

// TRIM from DisableDeleteNotification and RefsDisableDeleteNotification (Windows 7 and later),
// the task, each disk's seek penalty, TRIM and write cache (the cache entries as read), the
// "PagingFiles" entries with their files' sizes, HibernateEnabled and hiberfil.sys.
WindowsCare ReadWindowsCare(const WindowsVersion& version, const std::vector<DiskInfo>& disks,
                            const std::vector<DiskCacheEntry>& cacheEntries, const std::vector<std::wstring>& pagingFiles);
