#pragma once
// A reporter that tells nobody: for values formed on copies (the checks before printing, the
// ledger's plan of a run, a reprint's check), where the run itself shows what goes wrong, in
// its place, and no box may be emptied.
#include "JobReporter.h"

class SilentReporter : public IJobReporter {
public:
    void Information(const std::string&) override {}
    void Error(const std::string&) override {}
    void FocusInitialString() override {}
};
