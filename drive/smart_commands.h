#pragma once
// The ATA commands through the disk driver's S.M.A.R.T. control interface. Every command
// opens the drive, makes its one control call and closes the drive again; no handle is kept.
// Failures are a false result and, where noted, one trace line on the debug log.
#include "drive/ata_commands.h"
#include "drive/device_io.h"
#include "drive/identify_data.h"
#include "drive/smart_data.h"
#include "drive/smart_thresholds.h"

#include <string>

// \\.\PhysicalDrive<number>, the number in decimal.
std::wstring PhysicalDrivePath(int driveNumber);

// kInvalidDevice when the drive cannot be opened.
DeviceHandle OpenPhysicalDrive(int driveNumber);

// SMART ENABLE OPERATIONS. Trace "EnableSmart Failed!" when the driver refuses it.
bool EnableSmart(int driveNumber);

// One SMART READ DATA into a 528-byte output block; succeeds when 528 bytes came back.
// Traces "GetIoCtrlHandle Failed!" or "GetSmartCmdOutParam Failed : dwReturned=<count>".
bool ReadSmartData(int driveNumber, ata::SENDCMDOUTPARAMS& out);

// READ DATA, and once more after a successful ENABLE when it failed ("Retry Failed." when no
// read succeeded). The record is zeroed first and stays so on failure.
bool ReadSmart(int driveNumber, SmartData* data);

// One READ THRESHOLDS, decoded. A drive that refuses it has no thresholds (Refused, without a
// trace line: it is no fault, and the probe's own trace lines stay whole); one that answers
// fewer than 528 bytes gives Short.
SmartThresholds ReadSmartThresholds(int driveNumber);

// IDENTIFY DEVICE into the sector (zeroed first); with texts, also the model, firmware version
// and serial number, and the sector keeps those fields swapped and cut. Fails without a trace.
bool IdentifyDevice(int driveNumber, IdentifySector* sector, IdentifyTexts* texts = nullptr);
