#include "Preflight.h"

#include "FormatList.h"
#include "JobControls.h"
#include "SheetGrid.h"
#include "SilentReporter.h"

#include <algorithm>

namespace {

std::string FormatName(TBarcodeType typ) {
    const auto entry = std::find_if(FormatList.begin(), FormatList.end(),
                                    [typ](const TFormatEntry& e) { return e.Typ == typ; });
    if (entry != FormatList.end()) return entry->Caption;
    return typ < BarcodeTypeCount ? SymbologyInfo[typ].Name : "The symbology";
}

int DataDigits(TBarcodeType typ) {
    const auto rule = std::find_if(ShapingRules.begin(), ShapingRules.end(),
                                   [typ](const TShapingRule& r) { return r.Typ == typ; });
    return rule != ShapingRules.end() ? rule->DataDigits : 0;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string LabelAt(long label, int page) {
    return "Label " + std::to_string(label) + " (page " + std::to_string(page) + ")";
}

// What keeps one label's barcode from carrying its value, or an empty text.
std::string ContentProblem(const TValueSequence& values, const TBarcodeSymbol& symbol,
                           const std::string& label) {
    const std::string& shown = symbol.GetText();
    const TBarcodeType typ = symbol.GetTyp();
    const std::string format = FormatName(typ);
    const TSymbolReading reading = ReadSymbol(typ, shown);
    const std::string lacks =
        reading.Missing >= 0 ? format + " has no " +
                                   Quoted(std::string(1, shown[std::size_t(reading.Missing)])) + "."
                             : "";
    if (!reading.Readable)
        return label + " cannot carry " + Quoted(shown) + ": " +
               (lacks.empty() ? format + " cannot encode it." : lacks);
    if (values.ValueWasCut())
        return label + " would read " + Quoted(reading.Data) + " for the value " +
               Quoted(values.FormedValue()) + ": " + format + " keeps only its first " +
               std::to_string(DataDigits(typ)) + " digits.";
    if (reading.Data == shown) return {};
    const std::string why = !lacks.empty() ? lacks
                            : typ == bcCode_2_5_interleaved
                                ? format + " drops the last of an odd number of digits."
                                : format + " does not carry it whole.";
    return label + " would read " + Quoted(reading.Data) + " but shows " + Quoted(shown) + ": " +
           why;
}

std::string BothRead(long first, int firstPage, long second, int secondPage,
                     const std::string& data) {
    const std::string labels = firstPage == secondPage
                                   ? std::to_string(first) + " and " + std::to_string(second) +
                                         " (page " + std::to_string(firstPage) + ")"
                                   : std::to_string(first) + " (page " + std::to_string(firstPage) +
                                         ") and " + std::to_string(second) + " (page " +
                                         std::to_string(secondPage) + ")";
    return "Labels " + labels + " would both read " + Quoted(data) + ".";
}

} // namespace

std::string FindMisreadLabel(const TValueSequence& started, const TBarcodeSymbol& symbol,
                             const LabelJobSettings& settings, const TPreflightScope& scope,
                             TFormedRun* formed) {
    // Where the run continues: after the last label it prints, or where its values ended.
    bool formedAll = false;
    auto continueAfter = [&](const TValueSequence& sequence) {
        if (!formed || formedAll) return;
        formed->NextPrefix = sequence.Prefix();
        formed->NextCounter = sequence.Counter();
    };
    if (formed) *formed = {};
    continueAfter(started);
    formedAll = scope.Labels == 0;
    if (!scope.PrintBarcode) return {};
    TBarcodeSymbol scratch;
    scratch.SetTyp(symbol.GetTyp());
    scratch.SetCheckSum(symbol.GetCheckSum());
    scratch.CheckSumMethod = symbol.CheckSumMethod;
    SilentReporter silent;
    TValueSequence values(started, scratch, silent);

    // Two labels of a counting job carry the same barcode only when they carry the same value
    // (every label before has been read back as its value), that is the same prefix and the
    // same counter. A rollover advances the prefix's first character for good, so a value comes
    // back only within one prefix, where the counter runs round its 32 bits: the first value to
    // come back is the first of that prefix. Remembering it alone keeps the check's memory
    // constant, however long the run.
    const bool counts = settings.increment != 0 && settings.length > 0;
    std::string firstPrefix;
    std::int32_t firstCounter = 0;
    long firstLabel = 0;
    int firstPage = 0;

    long label = 0;
    std::string problem;
    for (int p = 0; p < scope.Pages && problem.empty(); ++p) {
        const int page = p + 1;
        const bool whole = WalkSheetGrid(settings, scope.Start, p, [&](const TCell&) {
            ++label;
            if (!values.NextValue(scope.Command)) return false; // the command stops there
            problem = ContentProblem(values, scratch, LabelAt(label, page));
            if (!problem.empty()) return false;
            if (counts) {
                if (firstLabel > 0 && values.Counter() == firstCounter &&
                    values.Prefix() == firstPrefix) {
                    problem = BothRead(firstLabel, firstPage, label, page,
                                       ReadSymbol(scratch.GetTyp(), scratch.GetText()).Data);
                    return false;
                }
                if (firstLabel == 0 || values.Prefix() != firstPrefix) {
                    firstPrefix = values.Prefix();
                    firstCounter = values.Counter();
                    firstLabel = label;
                    firstPage = page;
                }
            }
            const bool keep = formed && !formedAll;
            if (keep) formed->Values.push_back(scratch.GetText());
            values.Advance();
            if (keep && scope.Labels >= 0 && std::int64_t(formed->Values.size()) >= scope.Labels) {
                continueAfter(values);
                formedAll = true; // the run prints no more; the check goes on
            }
            return true;
        });
        if (!whole) break;
    }
    continueAfter(values);
    return problem;
}
