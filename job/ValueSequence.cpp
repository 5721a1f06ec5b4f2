#include "ValueSequence.h"

#include "Convert.h"
#include "FormatList.h"

#include <algorithm>
#include <cstring>

namespace {

// The widest counter that a job's Length can ask for. A damaged file may hold any Length; the
// digits stay within this bound so that no value outgrows its buffer.
constexpr std::int32_t MaxLength = 40;

bool AllDigits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

TValueSequence::TValueSequence(TBarcodeSymbol& symbol, IJobReporter& reporter)
    : symbol_(symbol), reporter_(reporter) {}

TValueSequence::TValueSequence(const TValueSequence& started, TBarcodeSymbol& symbol,
                               IJobReporter& reporter)
    : symbol_(symbol), reporter_(reporter), prefix_(started.prefix_), counter_(started.counter_),
      increment_(started.increment_), length_(started.length_) {}

bool TValueSequence::Start(const LabelJobSettings& settings, int formatIndex) {
    if (formatIndex >= 0 && formatIndex < int(FormatList.size()))
        symbol_.SetTyp(FormatList[formatIndex].Typ); // no selection: Typ stays as it was
    const char* field = settings.initialString;
    prefix_.assign(field, strnlen(field, JobTextMaxLength)); // at most 79 characters
    length_ = settings.length;
    counter_ = settings.initialValue;
    increment_ = settings.increment;
    // A negative Length (only a damaged file has one) is shorter than every number, so it stops
    // here too.
    if (length_ != 0 && std::int64_t(IntToStr(counter_).size()) > length_) {
        reporter_.Information("The length of 'Initial Value ' cannot longer than 'Length'.");
        return false;
    }
    return true;
}

std::string TValueSequence::FormatCounter(std::int32_t counter) const {
    std::string digits = IntToStr(std::int64_t(counter) < 0 ? -std::int64_t(counter) : counter);
    const bool negative = counter < 0;
    const std::int32_t width = std::min(length_, MaxLength);
    const std::int64_t pad = std::int64_t(width) - std::int64_t(digits.size()) - (negative ? 1 : 0);
    if (pad > 0) digits.insert(0, std::size_t(pad), '0');
    return negative ? "-" + digits : digits;
}

bool TValueSequence::NextValue(TCommand command) {
    std::string counterText = FormatCounter(counter_);
    // Rollover. A prefix without a first character that can advance (empty, or the last code
    // 255, which would wrap to a NUL and end the text) does not roll over: the counter goes on
    // past its digits, so that no value comes twice.
    if (length_ > 0 && std::int64_t(counterText.size()) > length_ && !prefix_.empty() &&
        static_cast<unsigned char>(prefix_[0]) != 0xFF) {
        prefix_[0] = char(static_cast<unsigned char>(prefix_[0]) + 1);
        counter_ = 1;
        counterText = FormatCounter(counter_);
    }
    formed_ = length_ > 0 ? prefix_ + counterText : prefix_;
    cut_ = false;
    symbol_.SetText(formed_);
    return Shape(command);
}

bool TValueSequence::Shape(TCommand command) {
    const auto rule =
        std::find_if(ShapingRules.begin(), ShapingRules.end(),
                     [this](const TShapingRule& r) { return r.Typ == symbol_.GetTyp(); });
    if (rule == ShapingRules.end()) return true;
    std::string text = symbol_.GetText();
    if (!AllDigits(text)) {
        if (rule->Shaping == TValueShaping::DigitPairs && command != TCommand::Preview)
            return true; // left to the symbol, which refuses it when drawn
        reporter_.Information(rule->Message);
        return false;
    }
    if (rule->Shaping == TValueShaping::DigitPairs && text.size() % 2 == 1)
        symbol_.SetText("0" + text); // as the symbology itself pads: text and bars agree
    if (rule->Shaping == TValueShaping::PadAndCheckDigit) {
        const std::size_t digits = std::size_t(rule->DataDigits);
        cut_ = text.size() > digits;
        if (cut_)
            text.resize(digits);
        else
            text.insert(0, digits - text.size(), '0');
        symbol_.SetText(symbol_.DoCheckSumming(text));
    }
    return true;
}

void RejectInitialString(TJobControls& controls, IJobReporter& reporter, bool focus) {
    controls.barcodeText.Text.clear();
    if (focus) reporter.FocusInitialString();
}

void TValueSequence::Advance() {
    counter_ = std::int32_t(std::uint32_t(counter_) + std::uint32_t(increment_));
}
