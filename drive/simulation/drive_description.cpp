/*
 * Turns the text of a drive description into a DriveDescription, or into one error message that
 * names the source and usually the line. LoadDriveDescription reads the file and hands its text to
 * ParseDriveDescription, which resets the result and runs a DescriptionParser over it. The parser
 * goes line by line: a section header selects the method that takes the lines after it, and the
 * first malformed line ends the work. Values that depend on other lines, such as edits to a raw
 * sector or script changes to an attribute, are held back until the last line is read. The Finish
 * methods then build the sectors in a fixed order, so sections may come in any order in the file.
 */
#include "drive/simulation/drive_description.h"

#include "drive/disk_cache_information.h"
#include "drive/identify_data.h"
#include "drive/nvme_health.h"
#include "drive/simulation/description_syntax.h"
#include "util/text_convert.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

namespace {

constexpr std::size_t kAttributeSlots = kSmartAttributeSlots;
constexpr std::uint64_t kMaximumDriveNumber = 99;  // what discovery can report
constexpr std::uint64_t kMaximumShortRead = 527;
constexpr std::size_t kMaximumModelLength = 255;
constexpr std::uint16_t kDefaultRevision = 0x0010;

// Shared by the ATA and the NVMe table: the offset counts from the start of the buffer that the
// table describes. Parsed texts keep pointers to elements of kIdentifyTexts, so that table has to
// outlive the parser.
struct TextField {
    const char* key;
    std::size_t offset;  // in the IDENTIFY sector
    std::size_t length;
};
const TextField kIdentifyTexts[] = {
    {"serial", kIdentifySerialOffset, kIdentifySerialLength},
    {"firmware", kIdentifyFirmwareOffset, kIdentifyFirmwareLength},
    {"model", kIdentifyModelOffset, kIdentifyModelLength},
};

// One key of [cache]. The width in bytes sets both how much is written and the largest number
// accepted; a switch is written as 1 or 0.
struct CacheField {
    const char* key;
    std::size_t offset;
    std::size_t width;
    bool isSwitch;
};
using disk_cache::DISK_CACHE_INFORMATION;
// The offsets follow the structure by themselves, but the widths are written by hand and have to
// match its members. A width too large would overwrite the member that follows.
const CacheField kCacheFields[] = {
    {"savable", offsetof(DISK_CACHE_INFORMATION, ParametersSavable), 1, true},
    {"read", offsetof(DISK_CACHE_INFORMATION, ReadCacheEnabled), 1, true},
    {"write", offsetof(DISK_CACHE_INFORMATION, WriteCacheEnabled), 1, true},
    {"read-retention", offsetof(DISK_CACHE_INFORMATION, ReadRetentionPriority), 4, false},
    {"write-retention", offsetof(DISK_CACHE_INFORMATION, WriteRetentionPriority), 4, false},
    {"prefetch-disable-length", offsetof(DISK_CACHE_INFORMATION, DisablePrefetchTransferLength), 2, false},
    {"prefetch-scalar", offsetof(DISK_CACHE_INFORMATION, PrefetchScalar), 1, true},
    {"prefetch-minimum", offsetof(DISK_CACHE_INFORMATION, PrefetchMinimum), 2, false},
    {"prefetch-maximum", offsetof(DISK_CACHE_INFORMATION, PrefetchMaximum), 2, false},
    {"prefetch-maximum-blocks", offsetof(DISK_CACHE_INFORMATION, PrefetchMaximumBlocks), 2, false},
};

// None holds until the first header, so that text before it can be refused.
enum class Section { None, Disk, Identify, Smart, Thresholds, Script, Faults, Cache, NVMe, Storage, Usb };

struct SectionName {
    const char* name;
    Section section;
};
// Read in both directions: ParseSection finds the section for a name, FirstTime the name for a
// section. A new section also needs its branch in ParseLine, where a section not handled falls
// through to ParseCache.
const SectionName kSections[] = {
    {"disk", Section::Disk},     {"identify", Section::Identify}, {"smart", Section::Smart},
    {"script", Section::Script}, {"faults", Section::Faults},     {"cache", Section::Cache},
    {"nvme", Section::NVMe},     {"thresholds", Section::Thresholds}, {"storage", Section::Storage},
    {"usb", Section::Usb},
};

// The Identify Controller texts: ASCII padded with blanks, in reading order (NVMe does not swap
// the characters of a word as ATA does).
const TextField kNVMeTexts[] = {
    {"serial", 4, 20},
    {"model", 24, 40},
    {"firmware", 64, 8},
};

// A script change whose table slot is still unknown. The id is what FinishScript searches for, and
// the line lets it report a missing attribute where the change was written.
struct PendingChange {
    AttributeChange change;
    std::uint8_t id = 0;
    int line = 0;
};

// A [cache] value held back until FinishCache has laid down the bytes it goes over.
struct ByteWrite {
    std::size_t offset;
    std::size_t width;
    std::uint64_t value;
};

// Writes the low width bytes of value, lowest first, and drops the rest: 343 (0x157) in two bytes
// becomes 57 01. The width may be at most 8, as a shift by 64 bits is undefined.
void WriteLittleEndian(std::uint8_t* p, std::size_t width, std::uint64_t value)
{
    for (std::size_t i = 0; i < width; ++i) {
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Reads one text, once: the collected lines, the key set and the line counter are not reset
// between calls. It keeps references to the source name, the drive and the error, so all three
// must outlive it. The drive has to start out fresh, because sections set flags and append to
// lists without clearing them first.
class DescriptionParser {
public:
    DescriptionParser(const std::string& source, DriveDescription& drive, std::string& error)
        : source_(source), drive_(drive), error_(error)
    {
    }

    bool Parse(const std::string& text);

private:
    bool Fail(const std::string& message);
    bool FailFile(const std::string& message);
    bool ParseLine(const std::string& line);
    bool ParseSection(const std::string& line);
    bool FirstTime(const std::string& key);

    bool ParseDisk(const std::string& key, const std::string& value);
    bool ParseIdentify(const std::string& key, const std::string& value);
    bool ParseSmart(const std::string& line);
    bool ParseSmartSetting(const std::string& key, const std::string& value);
    bool ParseEntry(const std::vector<std::string>& tokens, const std::string& line);
    bool ParseFieldValue(const AttributeField& field, const std::string& value, AttributeEntry& entry);
    bool ParseAttributeId(const std::string& token, std::uint8_t& id);
    bool ParseThresholds(const std::string& line);
    bool ParseScript(const std::vector<std::string>& tokens);
    bool ParseFault(const std::vector<std::string>& tokens);
    bool ParseCache(const std::string& key, const std::string& value);
    bool ParseStorage(const std::string& key, const std::string& value);
    bool ParseNVMe(const std::string& key, const std::string& value);
    bool ParseUsb(const std::string& key, const std::string& value);
    bool ParseNVMeScript(const std::vector<std::string>& tokens, const ReadSpan& reads, ChangeOperation operation);
    bool ParseSector(const std::string& value, std::vector<std::uint8_t>& sector, int& firstLine);

    bool Finish();
    bool FinishIdentify();
    bool FinishSmart();
    bool FinishThresholds();
    bool FinishScript();
    bool FinishUsb();
    void FinishCache();

    const std::string& source_;
    DriveDescription& drive_;
    std::string& error_;
    // Counts from 1. The Finish methods set it back to a remembered line before they call Fail, so
    // that a late error still points at its cause.
    int line_ = 0;
    Section section_ = Section::None;
    // The keys seen so far as "section.key", for example "usb.vendor". FirstTime fills it to catch
    // repeats, and FinishUsb looks up the required keys in it.
    std::set<std::string> keys_;
    bool haveNumber_ = false;

    std::vector<std::uint8_t> identifySector_;
    // 0 means that no sector line was given, which cannot be mistaken for a real line as those
    // count from 1. The other line members below work the same way.
    int identifySectorLine_ = 0;
    // Written over the sector in FinishIdentify, so a text wins over a raw sector wherever the two
    // stand in the file.
    std::vector<std::pair<const TextField*, std::string>> identifyTexts_;

    std::vector<std::uint8_t> smartSector_;
    int smartSectorLine_ = 0;
    // Tells a revision that was given from the default: a raw SMART sector keeps its own revision
    // unless the file names one.
    bool haveRevision_ = false;
    std::uint16_t revision_ = kDefaultRevision;
    // The position in this list is the slot number in the attribute table.
    std::vector<AttributeEntry> entries_;

    std::vector<std::uint8_t> thresholdSector_;
    int thresholdSectorLine_ = 0;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> thresholdEntries_;  // id, threshold

    std::vector<PendingChange> changes_;

    std::vector<std::uint8_t> cacheBytes_;
    int cacheBytesLine_ = 0;
    std::vector<ByteWrite> cacheWrites_;
};

// Returns false so that a caller can report and leave in one statement. The message has the form
// source:line: text and replaces an earlier one.
bool DescriptionParser::Fail(const std::string& message)
{
    error_ = source_ + ":" + std::to_string(line_) + ": " + message;
    return false;
}

// For errors that belong to no single line, such as a section that lacks a key.
bool DescriptionParser::FailFile(const std::string& message)
{
    error_ = source_ + ": " + message;
    return false;
}

bool DescriptionParser::Parse(const std::string& text)
{
    std::size_t begin = 0;
    // compare shortens the range to the text's length, so an empty or very short text simply does
    // not match.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        begin = 3;  // a UTF-8 byte order mark
    }
    // A last line without a newline is still read: end becomes the text's size and begin then
    // passes it. A newline at the very end adds no empty line.
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(begin, end - begin);
        // Files with Windows line ends leave a carriage return here.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Counted before the line is parsed, and for blank and comment lines too, so messages
        // match the line numbers of an editor.
        ++line_;
        if (!ParseLine(TrimBlanks(StripComment(line)))) {
            return false;
        }
        begin = end + 1;
    }
    return Finish();
}

// Takes a line already stripped of its comment and outer blanks. Since it is not empty past the
// first test, splitting it at blanks gives at least one token, which the section methods rely on
// when they take the first.
bool DescriptionParser::ParseLine(const std::string& line)
{
    if (line.empty()) {
        return true;
    }
    // Tested before the section, so a line that begins with a bracket is a header everywhere and
    // cannot be data.
    if (line.front() == '[') {
        return ParseSection(line);
    }
    std::string key;
    std::string value;
    switch (section_) {
    case Section::None:
        return Fail("text before the first section; begin with [disk]");
    // These four sections have line forms of their own and get the whole line; the others share
    // the "key = value" form below.
    case Section::Smart:
        return ParseSmart(line);
    case Section::Thresholds:
        return ParseThresholds(line);
    case Section::Script:
        return ParseScript(SplitBlanks(line));
    case Section::Faults:
        return ParseFault(SplitBlanks(line));
    default:
        break;
    }
    if (!SplitKeyValue(line, key, value)) {
        return Fail("expected \"key = value\"");
    }
    if (section_ == Section::Disk) {
        return ParseDisk(key, value);
    }
    if (section_ == Section::Identify) {
        return ParseIdentify(key, value);
    }
    if (section_ == Section::NVMe) {
        return ParseNVMe(key, value);
    }
    if (section_ == Section::Storage) {
        return ParseStorage(key, value);
    }
    if (section_ == Section::Usb) {
        return ParseUsb(key, value);
    }
    return ParseCache(key, value);
}

// The whole line must match, so "[Disk]" and "[ disk ]" are unknown. A section may be opened again
// later: its lists go on growing, and its keys still count as given.
bool DescriptionParser::ParseSection(const std::string& line)
{
    for (const SectionName& entry : kSections) {
        if (line == std::string("[") + entry.name + "]") {
            section_ = entry.section;
            // Combined with the old value so that a later header does not clear the flag. The
            // header alone sets it, even when no line follows.
            drive_.nvme.present = drive_.nvme.present || section_ == Section::NVMe;
            drive_.hasThresholds = drive_.hasThresholds || section_ == Section::Thresholds;
            drive_.usb.present = drive_.usb.present || section_ == Section::Usb;
            return true;
        }
    }
    return Fail("unknown section " + line + "; sections are [disk], [identify], [smart], [thresholds], "
                "[script], [faults], [cache], [nvme], [storage] and [usb]");
}

// Every key is given once per file; "sector" lines add up.
bool DescriptionParser::FirstTime(const std::string& key)
{
    // The section's name goes in front because some keys exist in several sections: serial is
    // allowed once in [identify] and once in [nvme]. Callers come here after storing the value, so
    // a repeated key may already have replaced the first one when the parse fails.
    std::string name;
    for (const SectionName& entry : kSections) {
        if (entry.section == section_) {
            name = std::string(entry.name) + "." + key;
        }
    }
    if (!keys_.insert(name).second) {
        return Fail(key + " is given twice");
    }
    return true;
}

// Each branch checks its value against the range of the member that receives it, so the narrowing
// casts lose nothing.
bool DescriptionParser::ParseDisk(const std::string& key, const std::string& value)
{
    std::uint64_t number = 0;
    const std::uint64_t int32Max = std::numeric_limits<std::int32_t>::max();
    if (key == "model") {
        std::string model;
        if (!ParseText(value, model) || model.size() > kMaximumModelLength) {
            return Fail("model: printable ASCII text of at most 255 characters expected");
        }
        drive_.disk.model.assign(model.begin(), model.end());
    } else if (key == "number") {
        if (!ParseNumber(value, kMaximumDriveNumber, number)) {
            return Fail("number: a drive number from 0 to 99 expected");
        }
        drive_.disk.driveNumber = static_cast<std::int32_t>(number);
        // Finish refuses a file without a number. A flag is needed because 0 is a valid drive
        // number.
        haveNumber_ = true;
    } else if (key == "size") {
        // The member is signed, so the limit is the largest signed 64-bit value, not the largest
        // unsigned one.
        if (!ParseNumber(value, std::numeric_limits<std::int64_t>::max(), number)) {
            return Fail("size: a size in bytes expected");
        }
        drive_.disk.size = static_cast<std::int64_t>(number);
    } else if (key == "scsi-port" || key == "scsi-target") {
        if (!ParseNumber(value, int32Max, number)) {
            return Fail(key + ": a number from 0 to 2147483647 expected");
        }
        (key == "scsi-port" ? drive_.disk.scsiPort : drive_.disk.scsiTargetId) = static_cast<std::int32_t>(number);
    } else {
        return Fail("unknown key " + key + " in [disk]; keys are number, size, model, scsi-port, scsi-target");
    }
    return FirstTime(key);
}

bool DescriptionParser::ParseIdentify(const std::string& key, const std::string& value)
{
    if (key == "sector") {
        // Leaves before FirstTime, since a sector may be spread over many lines.
        return ParseSector(value, identifySector_, identifySectorLine_);
    }
    for (const TextField& field : kIdentifyTexts) {
        if (key == field.key) {
            std::string text;
            if (!ParseText(value, text) || text.size() > field.length) {
                return Fail(key + ": printable ASCII text of at most " + std::to_string(field.length) +
                            " characters expected");
            }
            // Only collected here: a sector line further down would otherwise replace the text.
            identifyTexts_.emplace_back(&field, text);
            return FirstTime(key);
        }
    }
    return Fail("unknown key " + key + " in [identify]; keys are model, serial, firmware, sector");
}

// Appends one line's bytes to the sector gathered so far, for example 32 lines of 16 bytes for the
// full 512. Too many bytes are refused on the line that goes over; too few show only at the end,
// in the Finish methods.
bool DescriptionParser::ParseSector(const std::string& value, std::vector<std::uint8_t>& sector, int& firstLine)
{
    if (!ParseHexBytes(value, sector)) {
        return Fail("sector: pairs of hexadecimal digits expected");
    }
    if (sector.size() > ata::kSectorSize) {
        return Fail("sector: more than 512 bytes");
    }
    // The first line is kept because a sector that turns out too short is reported there.
    if (firstLine == 0) {
        firstLine = line_;
    }
    return true;
}

bool DescriptionParser::ParseSmart(const std::string& line)
{
    const std::vector<std::string> tokens = SplitBlanks(line);
    const std::string& form = tokens.front();
    // These forms have to be picked out before the split at '=', because their fields contain one
    // too: an attribute line would otherwise be taken for a key with a value.
    if (form == "entry" || form == "counter" || form == "attribute") {
        return ParseEntry(tokens, line);
    }
    std::string key;
    std::string value;
    if (!SplitKeyValue(line, key, value)) {
        return Fail("expected an entry, counter or attribute line, or \"key = value\"");
    }
    return ParseSmartSetting(key, value);
}

bool DescriptionParser::ParseSmartSetting(const std::string& key, const std::string& value)
{
    if (key == "sector") {
        return ParseSector(value, smartSector_, smartSectorLine_);
    }
    if (key == "revision") {
        std::uint64_t number = 0;
        if (!ParseNumber(value, 0xFFFF, number)) {
            return Fail("revision: a number from 0 to 65535 expected");
        }
        // The value is also used for the threshold sector when that one is built without raw
        // bytes.
        haveRevision_ = true;
        revision_ = static_cast<std::uint16_t>(number);
        return FirstTime(key);
    }
    return Fail("unknown line in [smart]: lines are entry, counter, attribute, revision = and sector =");
}

// "threshold ID VALUE" fills the next of the 30 threshold slots; "sector = BYTES" gives a raw
// sector to start from, kept as given (a bad checksum included).
bool DescriptionParser::ParseThresholds(const std::string& line)
{
    const std::vector<std::string> tokens = SplitBlanks(line);
    if (tokens.front() == "threshold") {
        std::uint8_t id = 0;
        std::uint64_t value = 0;
        // The count is tested first so that tokens[1] exists. When the id is what failed,
        // ParseAttributeId has already written the message, so only false is passed on.
        if (tokens.size() != 3 || !ParseAttributeId(tokens[1], id)) {
            return tokens.size() != 3 ? Fail("expected \"threshold ID VALUE\"") : false;
        }
        if (!ParseNumber(tokens[2], 255, value)) {
            return Fail("threshold: a value from 0 to 255 expected");
        }
        // The 31st line is refused here, because FinishThresholds writes its slots without a
        // further range check.
        if (thresholdEntries_.size() == kAttributeSlots) {
            return Fail("the threshold table holds 30 entries");
        }
        thresholdEntries_.emplace_back(id, static_cast<std::uint8_t>(value));
        return true;
    }
    std::string key;
    std::string value;
    if (!SplitKeyValue(line, key, value) || key != "sector") {
        return Fail("unknown line in [thresholds]: lines are threshold ID VALUE and sector =");
    }
    return ParseSector(value, thresholdSector_, thresholdSectorLine_);
}

// Zero is refused because it marks an empty slot: FinishScript searches the table by id, and an id
// of 0 would match the first unused slot. The message is written here, so callers only return
// false.
bool DescriptionParser::ParseAttributeId(const std::string& token, std::uint8_t& id)
{
    std::uint64_t number = 0;
    if (!ParseNumber(token, 255, number) || number == 0) {
        return Fail("an attribute id from 1 to 255 expected (an empty slot is an entry line of zeros)");
    }
    id = static_cast<std::uint8_t>(number);
    return true;
}

// Builds one 12-byte table entry from a raw "entry" line or from an id with fields. The three
// forms share one list, so the first such line fills slot 0, the second slot 1, whatever their
// form.
bool DescriptionParser::ParseEntry(const std::vector<std::string>& tokens, const std::string& line)
{
    if (entries_.size() == kAttributeSlots) {
        return Fail("the attribute table holds 30 entries");
    }
    // Starts as zeros, so fields that the line does not name stay 0.
    AttributeEntry entry{};
    const std::string& form = tokens.front();
    if (form == "entry") {
        std::vector<std::uint8_t> bytes;
        // The bytes are taken from the line and not from the tokens, so they may be grouped in any
        // way. A bare "entry" leaves an empty text, which fails the size test.
        if (!ParseHexBytes(line.substr(form.size()), bytes) || bytes.size() != kSmartAttributeEntrySize) {
            return Fail("entry: 12 bytes in hexadecimal expected");
        }
        std::copy(bytes.begin(), bytes.end(), entry.begin());
        entries_.push_back(entry);
        return true;
    }
    if (tokens.size() < 2) {
        return Fail(form + ": an attribute id expected");
    }
    if (!ParseAttributeId(tokens[1], entry[0])) {
        return false;
    }
    // The first token to read as name=value. A counter line moves it to 3, as its third token is
    // the value itself.
    std::size_t next = 2;
    if (form == "counter") {
        if (tokens.size() < 3) {
            return Fail("counter: a value expected after the id");
        }
        // The result is used without a null test, so the field table has to keep a field named
        // "counter".
        if (!ParseFieldValue(*FindAttributeField("counter"), tokens[2], entry)) {
            return false;
        }
        next = 3;
    }
    for (; next < tokens.size(); ++next) {
        const std::size_t equals = tokens[next].find('=');
        // A token without '=' and one with an unknown name both end as null and share one message.
        const AttributeField* field =
            equals == std::string::npos ? nullptr : FindAttributeField(tokens[next].substr(0, equals));
        if (field == nullptr) {
            return Fail("\"" + tokens[next] + "\": a field as name=value expected (see sim/README.md)");
        }
        // Some fields have a meaning for one attribute only; the id was stored in entry[0] above,
        // before the fields are read.
        if (!FieldAppliesTo(*field, entry[0])) {
            return Fail(std::string("field ") + field->name + " belongs to attribute " + std::to_string(field->id));
        }
        if (!ParseFieldValue(*field, tokens[next].substr(equals + 1), entry)) {
            return false;
        }
    }
    entries_.push_back(entry);
    return true;
}

// Writes one field into the entry, either as a number up to the field's maximum or as exactly
// field.width bytes. ParseScript uses it as well, with a scratch entry.
bool DescriptionParser::ParseFieldValue(const AttributeField& field, const std::string& value, AttributeEntry& entry)
{
    const std::string name = field.name;
    if (IsNumberField(field)) {
        std::uint64_t number = 0;
        if (!ParseNumber(value, FieldMaximum(field), number)) {
            return Fail(name + ": a number up to " + std::to_string(FieldMaximum(field)) + " expected");
        }
        WriteFieldNumber(entry, field, number);
        return true;
    }
    std::vector<std::uint8_t> bytes;
    if (field.encoding == FieldEncoding::Digits) {
        // Digits are stored as their character codes: "12" becomes the bytes 31 32 in hexadecimal,
        // not the number 12.
        bytes.assign(value.begin(), value.end());
        for (const std::uint8_t c : bytes) {
            if (c < '0' || c > '9') {
                // Emptying the list makes a wrong character fail the size test below, so one
                // message covers both a bad character and a wrong length.
                bytes.clear();
                break;
            }
        }
    } else if (!ParseHexBytes(value, bytes)) {
        bytes.clear();
    }
    if (bytes.size() != field.width) {
        return Fail(name + (field.encoding == FieldEncoding::Digits ? ": " + std::to_string(field.width) + " digits"
                                                                    : ": " + std::to_string(field.width) +
                                                                          " bytes in hexadecimal") +
                    " expected");
    }
    WriteFieldBytes(entry, field, bytes.data());
    return true;
}

// on SPAN set|add|sub ID FIELD VALUE
bool DescriptionParser::ParseScript(const std::vector<std::string>& tokens)
{
    const char* usage = "expected \"on READS set|add|sub ID FIELD VALUE\"";
    // Six tokens is the least a change can have, and the accesses up to tokens[5] rely on it. A
    // value in hexadecimal may add more.
    if (tokens.size() < 6 || tokens[0] != "on") {
        return Fail(usage);
    }
    PendingChange pending;
    pending.line = line_;
    AttributeChange& change = pending.change;
    if (!ParseReadSpan(tokens[1], change.reads)) {
        return Fail("\"" + tokens[1] + "\": reads as K, K-, K-L, K-/N or K-L/N expected (K from 1)");
    }
    if (tokens[2] == "set") {
        change.operation = ChangeOperation::Set;
    } else if (tokens[2] == "add") {
        change.operation = ChangeOperation::Add;
    } else if (tokens[2] == "sub") {
        change.operation = ChangeOperation::Subtract;
    } else {
        return Fail(usage);
    }
    // Has to come before the id is parsed, as "nvme" stands in its place and is not a number.
    if (tokens[3] == "nvme") {
        return ParseNVMeScript(tokens, change.reads, change.operation);
    }
    if (!ParseAttributeId(tokens[3], pending.id)) {
        return false;
    }
    change.field = FindAttributeField(tokens[4]);
    if (change.field == nullptr) {
        return Fail("unknown field " + tokens[4]);
    }
    if (!FieldAppliesTo(*change.field, pending.id)) {
        return Fail("field " + tokens[4] + " belongs to attribute " + std::to_string(change.field->id));
    }
    // A byte value written with blanks was split into tokens: "4F C2" arrives as two and is joined
    // again here.
    std::string value = tokens[5];
    for (std::size_t i = 6; i < tokens.size(); ++i) {
        value += " " + tokens[i];
    }
    AttributeEntry scratch{};
    if (IsNumberField(*change.field)) {
        // The token count is tested as well, so a number followed by anything else is refused.
        if (tokens.size() != 6 || !ParseNumber(value, FieldMaximum(*change.field), change.number)) {
            return Fail(tokens[4] + ": a number up to " + std::to_string(FieldMaximum(*change.field)) + " expected");
        }
    } else if (change.operation != ChangeOperation::Set) {
        return Fail(tokens[4] + " is not a number: only set changes it");
    } else {
        // ParseFieldValue writes into a whole entry, so the value goes through a scratch one, and
        // only the field's own bytes are copied out for the change.
        if (!ParseFieldValue(*change.field, value, scratch)) {
            return false;
        }
        change.bytes.assign(scratch.begin() + change.field->offset,
                            scratch.begin() + change.field->offset + change.field->width);
    }
    // The slot is still open here: [smart] may come after [script], so FinishScript looks the
    // attribute up.
    changes_.push_back(pending);
    return true;
}

// on SPAN set|add|sub nvme FIELD VALUE: the span counts health log reads.
bool DescriptionParser::ParseNVMeScript(const std::vector<std::string>& tokens, const ReadSpan& reads,
                                        ChangeOperation operation)
{
    NVMeChange change;
    change.reads = reads;
    change.operation = operation;
    change.field = FindNVMeHealthField(tokens[4]);
    if (change.field == nullptr) {
        return Fail("unknown NVMe health field " + tokens[4]);
    }
    const std::uint64_t maximum = NVMeFieldMaximum(*change.field);
    // The NVMe fields in a script are numbers, so one token is the whole value.
    if (tokens.size() != 6 || !ParseNumber(tokens[5], maximum, change.number)) {
        return Fail(tokens[4] + ": a number up to " + std::to_string(maximum) + " expected");
    }
    // Goes straight to the drive, without a pending list, because a health field needs no table
    // slot. NVMe changes keep their order in the file.
    drive_.nvme.script.push_back(change);
    return true;
}

// Writes straight into the Identify and health buffers. Nothing has to wait for Finish, as this
// section has no raw sector that could replace the values.
bool DescriptionParser::ParseNVMe(const std::string& key, const std::string& value)
{
    for (const TextField& field : kNVMeTexts) {
        if (key == field.key) {
            std::string text;
            if (!ParseText(value, text) || text.size() > field.length) {
                return Fail(key + ": printable ASCII text of at most " + std::to_string(field.length) +
                            " characters expected");
            }
            // Padding to the full length also clears what the field held before: a serial of 3
            // characters is followed by 17 blanks.
            text.resize(field.length, ' ');
            std::copy(text.begin(), text.end(), drive_.nvme.identify.begin() + static_cast<std::ptrdiff_t>(field.offset));
            return FirstTime(key);
        }
    }
    if (key == "warning-temperature" || key == "critical-temperature") {
        std::uint64_t kelvin = 0;
        if (!ParseNumber(value, 0xFFFF, kelvin)) {
            return Fail(key + ": kelvin from 0 to 65535 expected");
        }
        const std::size_t offset =
            key == "warning-temperature" ? nvme::kWarningTemperatureOffset : nvme::kCriticalTemperatureOffset;
        WriteLittleEndian(drive_.nvme.identify.data() + offset, 2, kelvin);
        return FirstTime(key);
    }
    // Keys that are neither a text nor a temperature are looked up as health log fields, so a
    // health field named like one of those would not be reached.
    const NVMeHealthField* field = FindNVMeHealthField(key);
    if (field == nullptr) {
        return Fail("unknown key " + key + " in [nvme]; keys are model, serial, firmware, warning-temperature, "
                    "critical-temperature and the health log fields (see sim/README.md)");
    }
    std::uint64_t number = 0;
    if (!ParseNumber(value, NVMeFieldMaximum(*field), number)) {
        return Fail(key + ": a number up to " + std::to_string(NVMeFieldMaximum(*field)) + " expected");
    }
    WriteNVMeField(drive_.nvme.health.data(), *field, number);
    return FirstTime(key);
}

// vendor, product and bcd are USB ids (16 bits); protocol sat|asmedia|realtek|jmicron|none; sat-cdb
// 16, 12 or both (the ATA PASS-THROUGH forms a SAT bridge takes).
bool DescriptionParser::ParseUsb(const std::string& key, const std::string& value)
{
    UsbDescription& usb = drive_.usb;
    std::uint64_t number = 0;
    if (key == "vendor" || key == "product" || key == "bcd") {
        if (!ParseNumber(value, 0xFFFF, number)) {
            return Fail(key + ": a USB id from 0 to 0xFFFF expected");
        }
        const auto id = static_cast<std::uint16_t>(number);
        if (key == "vendor") {
            usb.ids.vendor = id;
        } else if (key == "product") {
            usb.ids.product = id;
        } else {
            usb.ids.bcd = id;
            // Tells a bcd given as 0 from one that was left out.
            usb.ids.hasBcd = true;
        }
    } else if (key == "protocol") {
        // With "none" the protocol member keeps its earlier value and is not to be read; FinishUsb
        // tests speaks before it looks at the protocol.
        usb.speaks = value != "none";
        if (usb.speaks && !usb_bridge::ParseProtocol(value, usb.protocol)) {
            return Fail("protocol: sat, asmedia, realtek, jmicron or none expected");
        }
    } else if (key == "sat-cdb") {
        if (value != "16" && value != "12" && value != "both") {
            return Fail("sat-cdb: 16, 12 or both expected");
        }
        // Each form is on unless the other one was named alone: "12" gives false and true, "16"
        // true and false, "both" true for both.
        usb.takesSat16 = value != "12";
        usb.takesSat12 = value != "16";
    } else {
        return Fail("unknown key " + key + " in [usb]; keys are vendor, product, bcd, protocol, sat-cdb");
    }
    return FirstTime(key);
}

// These lines do not go through FirstTime, so a fault may be repeated: read-fails and read-bytes
// add spans, a repeated flag changes nothing, and for threshold-bytes and stops-answering the last
// line counts.
bool DescriptionParser::ParseFault(const std::vector<std::string>& tokens)
{
    DriveFaults& faults = drive_.faults;
    const std::string& kind = tokens.front();
    const std::size_t arguments = tokens.size() - 1;
    // Maps the faults that take no argument to their flags; null means that the kind is one of
    // those with arguments, or unknown.
    bool* flag = kind == "open-fails"                ? &faults.openFails
                 : kind == "enable-fails"            ? &faults.enableFails
                 : kind == "identify-fails"          ? &faults.identifyFails
                 : kind == "cache-information-short" ? &faults.cacheInformationShort
                 : kind == "cache-set-refused"       ? &faults.cacheSetRefused
                                                     : nullptr;
    if (flag != nullptr) {
        if (arguments != 0) {
            return Fail(kind + " takes nothing more");
        }
        *flag = true;
        return true;
    }
    ReadSpan span;
    if (kind == "read-fails") {
        if (arguments != 1 || !ParseReadSpan(tokens[1], span)) {
            return Fail("expected \"read-fails READS\", for example read-fails 5 or read-fails 1-");
        }
        faults.failedReads.push_back(span);
        return true;
    }
    if (kind == "read-bytes") {
        std::uint64_t bytes = 0;
        // The argument count comes first in the condition, which keeps tokens[1] and tokens[2]
        // within the list.
        if (arguments != 2 || !ParseNumber(tokens[1], kMaximumShortRead, bytes) || !ParseReadSpan(tokens[2], span)) {
            return Fail("expected \"read-bytes COUNT READS\" with a count from 0 to 527");
        }
        faults.shortReads.push_back({span, static_cast<std::uint32_t>(bytes)});
        return true;
    }
    if (kind == "threshold-bytes") {
        std::uint64_t bytes = 0;
        if (arguments != 1 || !ParseNumber(tokens[1], kMaximumShortRead, bytes)) {
            return Fail("expected \"threshold-bytes COUNT\" with a count from 0 to 527");
        }
        faults.thresholdBytes = static_cast<std::uint32_t>(bytes);
        return true;
    }
    if (kind == "stops-answering") {
        std::uint64_t read = 0;
        // Reads are counted from 1, so 0 is refused instead of being taken for a first read.
        if (arguments != 1 || !ParseNumber(tokens[1], std::numeric_limits<std::uint32_t>::max(), read) || read == 0) {
            return Fail("expected \"stops-answering READ\" with a read from 1");
        }
        faults.stopsAnsweringFrom = static_cast<std::uint32_t>(read);
        return true;
    }
    return Fail("unknown fault " + kind + "; faults are open-fails, enable-fails, identify-fails, read-fails, "
                "read-bytes, threshold-bytes, stops-answering, cache-information-short, cache-set-refused");
}

bool DescriptionParser::ParseCache(const std::string& key, const std::string& value)
{
    if (key == "bytes") {
        // Unlike a sector, the bytes have to stand on one line, as the size is checked at once.
        if (!ParseHexBytes(value, cacheBytes_) || cacheBytes_.size() != disk_cache::kSize) {
            return Fail("bytes: the 24 bytes of the cache information in hexadecimal expected");
        }
        cacheBytesLine_ = line_;
        return FirstTime(key);
    }
    for (const CacheField& field : kCacheFields) {
        if (key != field.key) {
            continue;
        }
        std::uint64_t number = 0;
        bool on = false;
        if (field.isSwitch) {
            if (!ParseSwitch(value, on)) {
                return Fail(key + ": on or off expected");
            }
            // A number is limited by the field's width: 2 bytes allow up to 65535, 4 bytes up to
            // 4294967295. The shift in the test below needs widths under 8.
            number = on ? 1 : 0;
        } else if (!ParseNumber(value, (std::uint64_t{1} << (8 * field.width)) - 1, number)) {
            return Fail(key + ": a number of " + std::to_string(8 * field.width) + " bits expected");
        }
        // Held back so that a "bytes" line further down does not overwrite it.
        cacheWrites_.push_back({field.offset, field.width, number});
        return FirstTime(key);
    }
    return Fail("unknown key " + key + " in [cache]");
}

bool DescriptionParser::ParseStorage(const std::string& key, const std::string& value)
{
    // Points at the member to set, so both switches share the check and the message below.
    bool* flag = key == "seek-penalty" ? &drive_.storage.seekPenalty : key == "trim" ? &drive_.storage.trim : nullptr;
    if (flag == nullptr) {
        return Fail("unknown key " + key + " in [storage]; keys are seek-penalty and trim");
    }
    if (!ParseSwitch(value, *flag)) {
        return Fail(key + ": on or off expected");
    }
    return FirstTime(key);
}

// Runs after the last line, when all sections are known. FinishScript searches the finished SMART
// table and so has to follow FinishSmart; the cache step cannot fail and comes last. The source
// name is set only when everything succeeded.
bool DescriptionParser::Finish()
{
    if (!haveNumber_) {
        return FailFile("the [disk] section needs a number");
    }
    if (!FinishIdentify() || !FinishSmart() || !FinishThresholds() || !FinishScript() || !FinishUsb()) {
        return false;
    }
    FinishCache();
    drive_.source = source_;
    return true;
}

// Lays down the raw sector or a default one, puts the texts over it and makes the checksum last,
// since the sum has to cover the texts.
bool DescriptionParser::FinishIdentify()
{
    if (identifySectorLine_ != 0) {
        if (identifySector_.size() != ata::kSectorSize) {
            line_ = identifySectorLine_;
            return Fail("sector: 512 bytes expected, " + std::to_string(identifySector_.size()) + " given");
        }
        std::copy(identifySector_.begin(), identifySector_.end(), drive_.identify.begin());
        // In the ATA IDENTIFY sector, A5 in byte 510 tells that byte 511 holds a checksum. A raw
        // sector without that mark is left without one.
        drive_.identifyChecksum = drive_.identify[510] == 0xA5;
    } else {
        // Needs the disk's size, which is one reason to wait until all lines are read: [disk] may
        // follow [identify].
        drive_.identify = DefaultIdentifySector(drive_.disk.size);
        drive_.identifyChecksum = true;
    }
    for (const auto& text : identifyTexts_) {
        WriteAtaString(drive_.identify, text.first->offset, text.first->length, text.second);
    }
    if (drive_.identifyChecksum) {
        SetIdentifyChecksum(drive_.identify);
    }
    return true;
}

// Builds the table in layers: raw sector or zeros, then the revision, then the entries, then the
// checksum. Changing that order would let a lower layer replace a higher one or leave the sum out
// of date.
bool DescriptionParser::FinishSmart()
{
    if (smartSectorLine_ != 0) {
        if (smartSector_.size() != ata::kSectorSize) {
            line_ = smartSectorLine_;
            return Fail("sector: 512 bytes expected, " + std::to_string(smartSector_.size()) + " given");
        }
        std::copy(smartSector_.begin(), smartSector_.end(), drive_.smart.begin());
        // Tested before anything is written over the sector. A raw sector with a bad checksum thus
        // stays without a valid one, while a good one gets a new sum after the edits.
        drive_.smartChecksum = HasValidSmartChecksum(drive_.smart);
    } else {
        drive_.smart.fill(0);
        drive_.smartChecksum = true;
        // Without a raw sector the revision is written in any case, as given or as the default,
        // whose bytes are 10 00.
        haveRevision_ = true;
    }
    if (haveRevision_) {
        WriteLittleEndian(&drive_.smart[0], 2, revision_);
    }
    // Entries fill the slots from 0 on. Over a raw sector, two entry lines replace slots 0 and 1
    // and leave the other 28 as they were.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::copy(entries_[i].begin(), entries_[i].end(),
                  drive_.smart.begin() + AttributeOffset(i));
    }
    if (drive_.smartChecksum) {
        SetSmartChecksum(drive_.smart);
    }
    return true;
}

// The threshold sector: revision and entries as given, the checksum made valid unless a raw
// sector was given.
bool DescriptionParser::FinishThresholds()
{
    drive_.thresholds.fill(0);
    const bool raw = thresholdSectorLine_ != 0;
    if (raw) {
        if (thresholdSector_.size() != ata::kSectorSize) {
            line_ = thresholdSectorLine_;
            return Fail("sector: 512 bytes expected, " + std::to_string(thresholdSector_.size()) + " given");
        }
        std::copy(thresholdSector_.begin(), thresholdSector_.end(), drive_.thresholds.begin());
    } else {
        // The revision comes from [smart], or is the default, as [thresholds] has no key for it. A
        // raw sector keeps its own.
        WriteLittleEndian(&drive_.thresholds[0], 2, revision_);
    }
    for (std::size_t i = 0; i < thresholdEntries_.size(); ++i) {
        std::uint8_t* entry = &drive_.thresholds[AttributeOffset(i)];
        // The whole slot is cleared first, because a raw sector may have left other bytes there;
        // only the id and the threshold are then set.
        std::fill(entry, entry + kSmartAttributeEntrySize, std::uint8_t{0});
        entry[0] = thresholdEntries_[i].first;
        entry[1] = thresholdEntries_[i].second;
    }
    if (!raw) {
        SetSmartChecksum(drive_.thresholds);
    }
    return true;
}

// Turns each pending id into a slot of the finished table, so an attribute that came in with a raw
// sector can be changed too. Changes keep the order of the file.
bool DescriptionParser::FinishScript()
{
    drive_.script.clear();
    for (PendingChange& pending : changes_) {
        std::size_t slot = 0;
        // Takes the first slot with the id; when the table holds an id twice, the later slot is
        // not touched by the script.
        while (slot < kAttributeSlots && drive_.smart[AttributeOffset(slot)] != pending.id) {
            ++slot;
        }
        if (slot == kAttributeSlots) {
            // The last line of the text has long been read, so the error is put back on the
            // change's own line.
            line_ = pending.line;
            return Fail("attribute " + std::to_string(pending.id) + " is not in the table");
        }
        pending.change.slot = slot;
        drive_.script.push_back(pending.change);
    }
    return true;
}

// A bridge needs its ids and its protocol; an NVMe bridge holds an NVMe drive, a SAT bridge a
// SATA one.
bool DescriptionParser::FinishUsb()
{
    if (!drive_.usb.present) {
        return true;
    }
    for (const char* key : {"vendor", "product", "protocol"}) {
        // The names have to be spelled as FirstTime builds them, with the section in front.
        // Looking at the keys, not the values, lets a vendor or product of 0 count as given.
        if (keys_.count(std::string("usb.") + key) == 0) {
            return FailFile(std::string("the [usb] section needs ") + key);
        }
    }
    const UsbDescription& usb = drive_.usb;
    // Compares two yes/no facts, so it fails both ways: sat with an [nvme] section and asmedia
    // without one. A bridge with protocol none is not checked.
    if (usb.speaks && usb_bridge::IsNVMeProtocol(usb.protocol) != drive_.nvme.present) {
        return FailFile(drive_.nvme.present ? "an NVMe drive needs an NVMe bridge (asmedia, realtek, jmicron)"
                                            : "an NVMe bridge needs an [nvme] section");
    }
    return true;
}

// Without a [cache] section a disk has both caches on, as Windows sets them up for a fixed disk.
void DescriptionParser::FinishCache()
{
    // The base is either the given bytes or zeros with the two switches on; single keys go over it
    // afterwards. With only "write = off" in the section, the read cache stays 1 and the write
    // cache becomes 0.
    drive_.cache.fill(0);
    if (cacheBytesLine_ != 0) {
        std::copy(cacheBytes_.begin(), cacheBytes_.end(), drive_.cache.begin());
    } else {
        drive_.cache[offsetof(DISK_CACHE_INFORMATION, ReadCacheEnabled)] = 1;
        drive_.cache[offsetof(DISK_CACHE_INFORMATION, WriteCacheEnabled)] = 1;
    }
    for (const ByteWrite& write : cacheWrites_) {
        WriteLittleEndian(&drive_.cache[write.offset], write.width, write.value);
    }
}

}  // namespace

// True when the read lies in the span and on its step; a last of 0 means no end. With first 3,
// last 8 and step 2, reads 3, 5 and 7 match. The order of the tests matters: read >= first keeps
// the unsigned subtraction from wrapping, and step != 0 guards the division.
bool ReadSpan::Contains(std::uint32_t read) const
{
    return read >= first && (last == 0 || read <= last) && step != 0 && (read - first) % step == 0;
}

bool ParseDriveDescription(const std::string& text, const std::string& source, DriveDescription& drive,
                           std::string& error)
{
    // Starting afresh is needed because the parser appends to lists and only raises flags. After a
    // failure the drive may be partly filled, so it is to be used only when the result is true.
    drive = DriveDescription();
    error.clear();
    DescriptionParser parser(source, drive, error);
    return parser.Parse(text);
}

// When the file cannot be opened or is too large, the drive keeps its old content, as it is reset
// only once parsing begins.
bool LoadDriveDescription(const std::wstring& path, DriveDescription& drive, std::string& error)
{
    const std::filesystem::path file(path);
    const std::string source = ToNarrow(file.filename().wstring());
    // Binary mode keeps the bytes as they are on every platform; Parse removes the carriage
    // returns itself.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = source + ": cannot be read";
        return false;
    }
    // Read in pieces: a buffer of the largest size allowed would cost every small file a
    // megabyte of memory to clear.
    std::string text;
    char piece[16384];
    // The last piece is usually short: read then reports failure, but gcount still tells how much
    // arrived. A file of 20000 bytes gives 16384, then 3616, then 0, which ends the loop.
    while (stream.read(piece, sizeof piece) || stream.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(stream.gcount()));
        // Checked after each piece, so a huge file is given up at most one piece past the limit.
        if (text.size() > kMaximumDescriptionSize) {
            error = source + ": larger than 1 MB";
            return false;
        }
    }
    return ParseDriveDescription(text, source, drive, error);
}
