#pragma once
// The fields of the job record, one row each: the name that the command line uses, where the
// field lies in the record (and so in "Qubrin.cfg"), what it holds and the main window's control
// that shows it. Loading, gathering, "job show" and "job set" all walk this table; the orders in
// which the window shows and gathers the fields are two lists of its ids. The checks at the end
// hold the table and the struct to the record's byte layout at compile time.
#include "JobControls.h"
#include "LabelJobSettings.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>

// In the record's order.
enum class TJobField : std::uint8_t {
    initialString,
    initialValue,
    increment,
    displayText,
    barHeight,
    pageSizeIndex,
    pageHeight,
    pageWidth,
    pageCount,
    topMargin,
    leftMargin,
    rightMargin,
    bottomMargin,
    cellHeight,
    cellWidth,
    columns,
    rows,
    length,
    formatIndex,
    barcodeLeft,
    barcodeTop,
    text1,
    text2,
    text3,
    text1Left,
    text2Left,
    text3Left,
    text1Top,
    text2Top,
    text3Top,
    printBarcode,
    printText,
    printerIndex,
};
inline constexpr std::size_t JobFieldCount = std::size_t(TJobField::printerIndex) + 1;

// What a field holds in the record.
enum class TFieldKind : std::uint8_t {
    Text,  // Windows-1252 up to a NUL inside the field
    Int32, // little-endian two's complement
    Int16,
    Byte,
    Real, // IEEE 754 double
};

template <class T> constexpr TFieldKind FieldKindOf() {
    if constexpr (std::is_same_v<T, char[JobTextFieldSize]>)
        return TFieldKind::Text;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return TFieldKind::Int32;
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return TFieldKind::Int16;
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return TFieldKind::Byte;
    else {
        static_assert(std::is_same_v<T, double>, "a record field of no known kind");
        return TFieldKind::Real;
    }
}

constexpr std::size_t FieldKindSize(TFieldKind kind) {
    switch (kind) {
    case TFieldKind::Text:
        return JobTextFieldSize;
    case TFieldKind::Int32:
        return 4;
    case TFieldKind::Int16:
        return 2;
    case TFieldKind::Byte:
        return 1;
    case TFieldKind::Real:
        return 8;
    }
    return 0;
}

// How the field's control shows it, gathers it and takes a value from the command line.
enum class TControlKind : std::uint8_t {
    Box,      // an edit box, its text converted by the field's kind; a spinner bound to the
              // box (the bar height's) takes the shown value too
    PageBox,  // the page height and width boxes: editable only with Page Size Custom
    Spinner,  // the read-only Length box, changed through its spinner only
    Check,    // a check box: non-zero is checked
    PageSize, // the Page Size list: the position selects an entry, or none
    Format,   // the Format list: likewise
    Printer,  // the printer list: a stored position selects only a printer that is there
};

struct TFieldControl {
    TControlKind Kind;
    TEditControl TJobControls::*Box = nullptr;
    TUpDownControl TJobControls::*Spinner = nullptr;
    TCheckControl TJobControls::*Check = nullptr;
    TListControl TJobControls::*List = nullptr;
};

struct TJobFieldInfo {
    TJobField Id;
    const char* Name;         // the record's name of the field
    const char* Alias;        // another name that "job set" takes, or nullptr
    std::size_t Offset;       // in the record and the file
    std::size_t RecordOffset; // where the struct has the field: must be Offset
    std::size_t RecordSize;   // the struct member's size: must be its kind's
    TFieldKind Kind;
    TFieldControl Control;
};

namespace job_fields {
using C = TJobControls;
constexpr TFieldControl Box(TEditControl C::*box, TUpDownControl C::*spinner = nullptr) {
    return {TControlKind::Box, box, spinner};
}
constexpr TFieldControl PageBox(TEditControl C::*box) {
    return {TControlKind::PageBox, box};
}
constexpr TFieldControl Spinner(TEditControl C::*box, TUpDownControl C::*spinner) {
    return {TControlKind::Spinner, box, spinner};
}
constexpr TFieldControl Check(TCheckControl C::*check) {
    return {TControlKind::Check, nullptr, nullptr, check};
}
constexpr TFieldControl List(TControlKind kind, TListControl C::*list) {
    return {kind, nullptr, nullptr, nullptr, list};
}
} // namespace job_fields

// One row: the struct's member gives the name, its place and its kind; the offset is the one the
// byte layout fixes, which the checks below hold the struct to.
#define QUBRIN_JOB_FIELD(member, alias, offset, control)                                           \
    TJobFieldInfo {                                                                                \
        TJobField::member, #member, alias, offset, offsetof(LabelJobSettings, member),             \
            sizeof(LabelJobSettings::member),                                                      \
            FieldKindOf<std::remove_cvref_t<decltype(LabelJobSettings::member)>>(), control        \
    }

inline constexpr TJobFieldInfo JobFields[] = {
    // clang-format off
    //               member         alias       offset  control
    QUBRIN_JOB_FIELD(initialString, nullptr,    0,   job_fields::Box(&TJobControls::barcodeText)),
    QUBRIN_JOB_FIELD(initialValue,  nullptr,    80,  job_fields::Box(&TJobControls::value)),
    QUBRIN_JOB_FIELD(increment,     nullptr,    84,  job_fields::Box(&TJobControls::increment)),
    QUBRIN_JOB_FIELD(displayText,   nullptr,    88,  job_fields::Check(&TJobControls::displayText)),
    QUBRIN_JOB_FIELD(barHeight,     nullptr,    92,  job_fields::Box(&TJobControls::barHeight, &TJobControls::heightUpDown)),
    QUBRIN_JOB_FIELD(pageSizeIndex, "pageSize", 100, job_fields::List(TControlKind::PageSize, &TJobControls::pageSize)),
    QUBRIN_JOB_FIELD(pageHeight,    nullptr,    104, job_fields::PageBox(&TJobControls::pageHeight)),
    QUBRIN_JOB_FIELD(pageWidth,     nullptr,    112, job_fields::PageBox(&TJobControls::pageWidth)),
    QUBRIN_JOB_FIELD(pageCount,     nullptr,    120, job_fields::Box(&TJobControls::pageNo)),
    QUBRIN_JOB_FIELD(topMargin,     nullptr,    128, job_fields::Box(&TJobControls::topMargin)),
    QUBRIN_JOB_FIELD(leftMargin,    nullptr,    136, job_fields::Box(&TJobControls::leftMargin)),
    QUBRIN_JOB_FIELD(rightMargin,   nullptr,    144, job_fields::Box(&TJobControls::rightMargin)),
    QUBRIN_JOB_FIELD(bottomMargin,  nullptr,    152, job_fields::Box(&TJobControls::bottomMargin)),
    QUBRIN_JOB_FIELD(cellHeight,    nullptr,    160, job_fields::Box(&TJobControls::cellHeight)),
    QUBRIN_JOB_FIELD(cellWidth,     nullptr,    168, job_fields::Box(&TJobControls::cellWidth)),
    QUBRIN_JOB_FIELD(columns,       nullptr,    176, job_fields::Box(&TJobControls::col)),
    QUBRIN_JOB_FIELD(rows,          nullptr,    192, job_fields::Box(&TJobControls::row)),
    QUBRIN_JOB_FIELD(length,        nullptr,    208, job_fields::Spinner(&TJobControls::length, &TJobControls::lenUpDown)),
    QUBRIN_JOB_FIELD(formatIndex,   "format",   212, job_fields::List(TControlKind::Format, &TJobControls::codeFormat)),
    QUBRIN_JOB_FIELD(barcodeLeft,   nullptr,    328, job_fields::Box(&TJobControls::horizontal)),
    QUBRIN_JOB_FIELD(barcodeTop,    nullptr,    336, job_fields::Box(&TJobControls::vertical)),
    QUBRIN_JOB_FIELD(text1,         nullptr,    348, job_fields::Box(&TJobControls::string1)),
    QUBRIN_JOB_FIELD(text2,         nullptr,    428, job_fields::Box(&TJobControls::string2)),
    QUBRIN_JOB_FIELD(text3,         nullptr,    508, job_fields::Box(&TJobControls::string3)),
    QUBRIN_JOB_FIELD(text1Left,     nullptr,    592, job_fields::Box(&TJobControls::string1H)),
    QUBRIN_JOB_FIELD(text2Left,     nullptr,    600, job_fields::Box(&TJobControls::string2H)),
    QUBRIN_JOB_FIELD(text3Left,     nullptr,    608, job_fields::Box(&TJobControls::string3H)),
    QUBRIN_JOB_FIELD(text1Top,      nullptr,    616, job_fields::Box(&TJobControls::string1V)),
    QUBRIN_JOB_FIELD(text2Top,      nullptr,    624, job_fields::Box(&TJobControls::string2V)),
    QUBRIN_JOB_FIELD(text3Top,      nullptr,    632, job_fields::Box(&TJobControls::string3V)),
    QUBRIN_JOB_FIELD(printBarcode,  nullptr,    640, job_fields::Check(&TJobControls::printBarcode)),
    QUBRIN_JOB_FIELD(printText,     nullptr,    641, job_fields::Check(&TJobControls::printString)),
    QUBRIN_JOB_FIELD(printerIndex,  "printer",  644, job_fields::List(TControlKind::Printer, &TJobControls::printer)),
    // clang-format on
};

#undef QUBRIN_JOB_FIELD

// Loading shows the record in the controls in this order; the Initial String comes twice. The
// symbol's text display follows Display Text once the three check boxes are shown.
inline constexpr TJobField ShowOrder[] = {
    TJobField::initialString, TJobField::initialValue,  TJobField::increment,
    TJobField::displayText,   TJobField::printBarcode,  TJobField::printText,
    TJobField::barHeight,     TJobField::pageSizeIndex, TJobField::pageHeight,
    TJobField::pageWidth,     TJobField::pageCount,     TJobField::topMargin,
    TJobField::leftMargin,    TJobField::rightMargin,   TJobField::bottomMargin,
    TJobField::cellHeight,    TJobField::cellWidth,     TJobField::barcodeLeft,
    TJobField::barcodeTop,    TJobField::columns,       TJobField::rows,
    TJobField::initialString, TJobField::printerIndex,  TJobField::text1,
    TJobField::text2,         TJobField::text3,         TJobField::text1Left,
    TJobField::text2Left,     TJobField::text3Left,     TJobField::text1Top,
    TJobField::text2Top,      TJobField::text3Top,      TJobField::length,
    TJobField::formatIndex,
};

// GatherJobSettings converts the controls in this order; the first that does not convert ends
// it, so the fields after it keep their values.
inline constexpr TJobField GatherOrder[] = {
    TJobField::initialString, TJobField::initialValue,  TJobField::increment,
    TJobField::displayText,   TJobField::printBarcode,  TJobField::printText,
    TJobField::barHeight,     TJobField::pageSizeIndex, TJobField::pageHeight,
    TJobField::pageWidth,     TJobField::pageCount,     TJobField::topMargin,
    TJobField::leftMargin,    TJobField::rightMargin,   TJobField::bottomMargin,
    TJobField::cellHeight,    TJobField::cellWidth,     TJobField::barcodeLeft,
    TJobField::barcodeTop,    TJobField::columns,       TJobField::rows,
    TJobField::length,        TJobField::formatIndex,   TJobField::printerIndex,
    TJobField::text1,         TJobField::text2,         TJobField::text3,
    TJobField::text1Left,     TJobField::text2Left,     TJobField::text3Left,
    TJobField::text1Top,      TJobField::text2Top,      TJobField::text3Top,
};

constexpr const TJobFieldInfo& JobField(TJobField id) {
    return JobFields[std::size_t(id)];
}

namespace job_fields {

// Rows in id order, each at the offset the layout fixes, of its kind's size, none overlapping
// the next, the last ending the record; padding and reserved bytes are the gaps between.
constexpr bool TableMatchesRecord() {
    if (std::size(JobFields) != JobFieldCount) return false;
    for (std::size_t i = 0; i < JobFieldCount; ++i) {
        const TJobFieldInfo& f = JobFields[i];
        if (f.Id != TJobField(i) || f.Offset != f.RecordOffset ||
            f.RecordSize != FieldKindSize(f.Kind))
            return false;
        if (i > 0 && JobFields[i - 1].Offset + JobFields[i - 1].RecordSize > f.Offset) return false;
    }
    const TJobFieldInfo& last = JobFields[JobFieldCount - 1];
    return last.Offset + last.RecordSize == sizeof(LabelJobSettings);
}

template <std::size_t N>
constexpr std::size_t Occurrences(const TJobField (&order)[N], TJobField id) {
    std::size_t n = 0;
    for (TJobField f : order)
        n += f == id ? 1 : 0;
    return n;
}

// Gathering takes every field once; showing shows every field, the Initial String twice.
constexpr bool OrdersCoverTheRecord() {
    for (std::size_t i = 0; i < JobFieldCount; ++i) {
        const TJobField id = TJobField(i);
        if (Occurrences(GatherOrder, id) != 1) return false;
        if (Occurrences(ShowOrder, id) != (id == TJobField::initialString ? 2u : 1u)) return false;
    }
    return true;
}

} // namespace job_fields

static_assert(job_fields::TableMatchesRecord());
static_assert(job_fields::OrdersCoverTheRecord());

// A field's value in the record. Numbers of any integer kind widen to 64 bits; setting one
// narrows it to the field's kind.
std::int64_t FieldNumber(const LabelJobSettings& s, const TJobFieldInfo& f);
void SetFieldNumber(LabelJobSettings& s, const TJobFieldInfo& f, std::int64_t value);
double FieldReal(const LabelJobSettings& s, const TJobFieldInfo& f);
void SetFieldReal(LabelJobSettings& s, const TJobFieldInfo& f, double value);
// A text field's content: up to its NUL, or the whole field where a damaged file has none.
std::string FieldText(const LabelJobSettings& s, const TJobFieldInfo& f);
// At most 79 characters are kept, so the field always ends with a NUL; the rest is NULs.
void SetFieldText(LabelJobSettings& s, const TJobFieldInfo& f, const std::string& text);
// The value as a control shows it: integers in decimal, reals in the general form with the
// separator given, texts as they are (Windows-1252).
std::string FieldValueText(const LabelJobSettings& s, const TJobFieldInfo& f, char separator);
