/*
 * Maps run kinds and states to lowercase names; any kind other than Print is named reprint.
 */
#include "LedgerTypes.h"

const char* RunKindName(TRunKind kind) {
    return kind == TRunKind::Print ? "print" : "reprint";
}

const char* RunStateName(TRunState state) {
    switch (state) {
    case TRunState::Reserved:
        return "reserved";
    case TRunState::Printed:
        return "printed";
    case TRunState::Failed:
        return "failed";
    case TRunState::Cancelled:
        return "cancelled";
    }
    // Reached only for a value outside the enum.
    return "reserved";
}
