#pragma once
// How the drive set reads a drive and hands its status what was read. An ATA drive answers the
// S.M.A.R.T. commands, an NVMe drive the protocol-specific query, and a drive behind a USB bridge
// the same reads through SCSI pass-through: the drive's channel (drive/drive_channel.h) says
// which. A status knows none of them.
#include "drive/decoding_tables.h"
#include "drive/disk_info.h"
#include "drive/drive_channel.h"
#include "drive/identify_data.h"
#include "status/nvme_status.h"
#include "status/ssd_status.h"

#include <cstdint>

// IDENTIFY DEVICE, then READ DATA, then the identity and the status's first decode. False when
// the drive does not answer or the first decode refuses it; nothing is stored before both
// reads succeeded.
bool InitAtaStatus(CSSDStatus& status, const DiskInfo& disk, const DecodingTables& tables,
                   const DriveChannel& channel = DriveChannel());

// Identify Controller and the health log page; the identity from the first.
bool InitNVMeStatus(CNVMeStatus& status, const DiskInfo& disk, const DriveChannel& channel = DriveChannel());

// Reads the drive again; on success stamps the local time and hands the status what was read.
// A failed read leaves every value, the time of reading included, as it was. True when the
// drive answered.
bool UpdateStatus(CSSDStatus& status, const DriveChannel& channel = DriveChannel());

// The model and serial number the drive at the status's drive number reports now (another drive
// put in its place reports its own); false when nothing answers there.
bool ReadIdentity(const CSSDStatus& status, IdentifyTexts& texts, const DriveChannel& channel = DriveChannel());

// Identify Controller's texts of the drive at driveNumber; false when no NVMe drive answers there.
bool ReadNVMeIdentity(std::int32_t driveNumber, IdentifyTexts& texts, const DriveChannel& channel = DriveChannel());
