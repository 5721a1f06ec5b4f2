#pragma once
// The label value sequence of one command: a working prefix (the Initial String) followed by a
// counter written with Length digits, growing by Increment from label to label. When the counter
// outgrows its digits the prefix's first character advances by one and the counter starts again
// at 1. Values for the EAN and UPC formats are checked, padded or cut, and given their check
// digit; Code 25 values are checked in the preview, and an odd number of digits gains a leading 0
// so that the symbol, which encodes digits in pairs, carries all of them.
#include "Barcode.h"
#include "JobControls.h"
#include "JobReporter.h"
#include "LabelJobSettings.h"

#include <cstdint>
#include <string>

class TValueSequence {
public:
    enum class TCommand { Preview, PrintRun };

    TValueSequence(TBarcodeSymbol& symbol, IJobReporter& reporter);
    // A started sequence's state, going on into another symbol and reporter: for forming values
    // ahead without touching the command's own.
    TValueSequence(const TValueSequence& started, TBarcodeSymbol& symbol, IJobReporter& reporter);

    // Sets the symbol's Typ from the Format list position and prepares prefix, counter and
    // digits. False when Initial Value is longer than Length: the message has been shown and
    // the command must end before anything is drawn.
    bool Start(const LabelJobSettings& settings, int formatIndex);

    // Sets the symbol's Text to the next label's value, shaped for its Typ. False when the value
    // was rejected: the message has been shown and the command must end (what it does with the
    // Initial String box is the job's: RejectInitialString); the counter has not advanced by
    // Increment (a rollover just before the rejection has set it to 1).
    bool NextValue(TCommand command);

    // After a label is drawn: the counter grows by Increment, as 32-bit two's complement.
    void Advance();

    const std::string& Prefix() const { return prefix_; }
    // The last label's value as formed, before the shaping for the symbology.
    const std::string& FormedValue() const { return formed_; }
    // Whether the shaping cut digits off the last label's value (EAN and UPC data lengths).
    bool ValueWasCut() const { return cut_; }
    std::int32_t Counter() const { return counter_; }

    // The counter in its digits: zero-padded on the left to Length characters, a minus sign
    // counting as one of them; a longer number keeps all its digits.
    std::string FormatCounter(std::int32_t counter) const;

private:
    bool Shape(TCommand command);

    TBarcodeSymbol& symbol_;
    IJobReporter& reporter_;
    std::string prefix_;
    std::string formed_;
    bool cut_ = false;
    std::int32_t counter_ = 0;
    std::int32_t increment_ = 0;
    std::int32_t length_ = 0;
};

// What a command does when the sequence rejects a label's value: the Initial String box that
// holds the offending text is emptied and, where focus is asked (the window shows), takes the
// input focus.
void RejectInitialString(TJobControls& controls, IJobReporter& reporter, bool focus);
