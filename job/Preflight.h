#pragma once
// The checks before anything is printed: every value of the run is formed, page by page, as the
// pages would form it, and each label's barcode is read back as a scanner would read it. A label
// whose barcode does not carry exactly its value, or two labels that carry the same barcode while
// the job counts, stop the run before its first page; the preview warns about its sheet.
#include "LabelJobSettings.h"
#include "SheetGrid.h"
#include "ValueSequence.h"

#include <cstdint>
#include <string>
#include <vector>

struct TPreflightScope {
    int Pages = 1;            // the run's pages; the preview checks its one sheet
    bool PrintBarcode = true; // off: no label has a value and nothing is checked
    TValueSequence::TCommand Command = TValueSequence::TCommand::PrintRun;
    TSheetStart Start{};      // the cells the first page leaves empty, as the pages leave them
    std::int64_t Labels = -1; // the most labels the run prints (a reprint's); -1: every cell
};

// The run's values as the check formed them, in print order, and where the sequence stands
// after them: what the ledger reserves, so that the values are formed once before the first
// page. A check that finds a problem leaves them incomplete; the run does not start then.
struct TFormedRun {
    std::vector<std::string> Values;
    std::string NextPrefix;
    std::int32_t NextCounter = 0;
};

// The message about the first label that would not read as its value, or an empty text when
// every label reads right. started is the command's sequence just after its start; it is
// copied, so the command's own sequence and symbol are not touched. A value that the sequence
// rejects ends the check there without a message: the command itself stops at it, with the
// message of the design. formed, when given, receives the run's values (at most scope.Labels;
// the check goes on over every cell).
std::string FindMisreadLabel(const TValueSequence& started, const TBarcodeSymbol& symbol,
                             const LabelJobSettings& settings, const TPreflightScope& scope,
                             TFormedRun* formed = nullptr);
