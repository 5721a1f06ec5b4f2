#pragma once
// "Qubrin.cfg": the 648-byte job record followed by four 60-byte LOGFONTA records (the fonts of
// the Initial String box and of text lines 1 to 3). No magic number, version or checksum; a
// longer file's remaining bytes are ignored.
#include "FileReplacement.h" // WriteFileReplacing, with which a job file is saved
#include "LabelJobSettings.h"
#include "LogFont.h"

#include <array>
#include <filesystem>
#include <string>

inline constexpr const char* JobFileName = "Qubrin.cfg";
inline constexpr std::size_t JobFontCount = 4;
inline constexpr std::size_t JobFileSize = sizeof(LabelJobSettings) + JobFontCount * LogFontSize;
static_assert(JobFileSize == 888);

struct TJobFileContents {
    bool Opened = false;       // whether a file was read
    std::string Unreadable;    // why a file that is there could not be read; empty otherwise
    LabelJobSettings Record{}; // as far as the file went; the rest zero
    std::size_t FontsRead = 0; // the complete fonts, in order, up to the first incomplete one
    std::array<LOGFONTA, JobFontCount> Fonts{};
};

// Reads a job file. A missing file is no error; anything else that stands in the way (no
// access, a folder, a named pipe, a device, a read error) is told in Unreadable. Only a regular
// file is read, and opening never waits.
TJobFileContents ReadJobFile(const std::filesystem::path& file);

// The 888 bytes of a job file.
std::string JobFileBytes(const LabelJobSettings& record,
                         const std::array<LOGFONTA, JobFontCount>& fonts);
