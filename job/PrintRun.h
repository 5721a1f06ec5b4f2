#pragma once
// What a print run did: whether its pages reached the target, what they carry, and where the
// numbering goes on. Front ends report and keep this, and nothing else of the run.
#include <cstdint>
#include <string>

struct TPrintRunResult {
    bool Printed = false;   // the pages reached the target whole
    bool Cancelled = false; // the user cancelled the run; nothing was printed
    int Pages = 0;
    long Labels = 0;
    std::string FirstValue, LastValue; // of the labels printed; empty without labels
    int JobId = 0;                     // the printer's job; 0 for a PDF file
    bool Held = false;                 // the printer holds the job until someone releases it
    std::string Printer;               // the printer's name; empty for a PDF file
    // The continuation, when printed: the prefix and the counter that the next label would have
    // been formed from, as the Initial String and Initial Value boxes are handed them.
    std::string NextPrefix;
    std::int32_t NextCounter = 0;
};
