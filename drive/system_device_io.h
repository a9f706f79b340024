#pragma once
// The platform's own device calls: under Windows CreateFileW / DeviceIoControl / CloseHandle;
// natively a stand-in that opens nothing.
#include "drive/device_io.h"

IDeviceIo& SystemDeviceIo();
