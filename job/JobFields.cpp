/*
 * Reads and writes single fields of the job record at the byte offsets the field table gives, and
 * turns a field into the text its control shows. Each accessor checks the row's kind. On a row of
 * another kind it returns zero or empty, or leaves the record untouched, so callers can pass any
 * row. Values move by memcpy at the offset, so one code path serves every row.
 */
#include "JobFields.h"

#include "Convert.h"

#include <algorithm>
#include <cstring>

namespace {

// The record is read and written through the table's offsets, with the field's own width.
template <class T> T Get(const LabelJobSettings& s, const TJobFieldInfo& f) {
    // Exactly sizeof(T) bytes are copied, so T must match the row's kind; the callers pick it from
    // Kind.
    T value;
    std::memcpy(&value, reinterpret_cast<const char*>(&s) + f.Offset, sizeof value);
    return value;
}

template <class T> void Put(LabelJobSettings& s, const TJobFieldInfo& f, T value) {
    std::memcpy(reinterpret_cast<char*>(&s) + f.Offset, &value, sizeof value);
}

} // namespace

std::int64_t FieldNumber(const LabelJobSettings& s, const TJobFieldInfo& f) {
    switch (f.Kind) {
    case TFieldKind::Int32:
        // The value is widened to 64 bits by its own type: an Int16 holding 0xFFFF reads as -1,
        // and a Byte holding 0xFF reads as 255.
        return Get<std::int32_t>(s, f);
    case TFieldKind::Int16:
        return Get<std::int16_t>(s, f);
    case TFieldKind::Byte:
        return Get<std::uint8_t>(s, f);
    case TFieldKind::Text:
    case TFieldKind::Real:
        break;
    }
    return 0;
}

void SetFieldNumber(LabelJobSettings& s, const TJobFieldInfo& f, std::int64_t value) {
    switch (f.Kind) {
    case TFieldKind::Int32:
        // The value is narrowed modulo the field's width: 70000 stored as Int16 becomes 4464, and
        // -1 stored as a Byte becomes 255.
        Put(s, f, std::int32_t(value));
        break;
    case TFieldKind::Int16:
        Put(s, f, std::int16_t(value));
        break;
    case TFieldKind::Byte:
        Put(s, f, std::uint8_t(value));
        break;
    case TFieldKind::Text:
    case TFieldKind::Real:
        break;
    }
}

double FieldReal(const LabelJobSettings& s, const TJobFieldInfo& f) {
    return f.Kind == TFieldKind::Real ? Get<double>(s, f) : 0.0;
}

void SetFieldReal(LabelJobSettings& s, const TJobFieldInfo& f, double value) {
    if (f.Kind == TFieldKind::Real) Put(s, f, value);
}

std::string FieldText(const LabelJobSettings& s, const TJobFieldInfo& f) {
    if (f.Kind != TFieldKind::Text) return {};
    const char* field = reinterpret_cast<const char*>(&s) + f.Offset;
    // The text stops at the first NUL, or after the whole field when there is none.
    return std::string(field, std::find(field, field + JobTextFieldSize, '\0'));
}

void SetFieldText(LabelJobSettings& s, const TJobFieldInfo& f, const std::string& text) {
    if (f.Kind != TFieldKind::Text) return;
    char* field = reinterpret_cast<char*>(&s) + f.Offset;
    // The whole field is cleared first, so nothing of a longer earlier text survives past the new
    // one. An empty text leaves the field all NULs.
    std::memset(field, 0, JobTextFieldSize);
    std::memcpy(field, text.data(), std::min(text.size(), JobTextMaxLength));
}

std::string FieldValueText(const LabelJobSettings& s, const TJobFieldInfo& f, char separator) {
    switch (f.Kind) {
    case TFieldKind::Text:
        return FieldText(s, f);
    case TFieldKind::Real:
        return FloatToStr(FieldReal(s, f), separator);
    case TFieldKind::Int32:
    case TFieldKind::Int16:
    case TFieldKind::Byte:
        break;
    }
    // The three integer kinds all end here and are written in decimal.
    return IntToStr(FieldNumber(s, f));
}
