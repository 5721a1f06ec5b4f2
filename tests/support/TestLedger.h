#pragma once
// Every test records its print runs in a ledger of its own, never in the person's: a listener
// points QUBRIN_LEDGER (which the programs a test starts inherit) at a fresh folder per test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

class TestLedgerListener : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qubrin-test-ledger-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        // Programs that a test runs as an unprivileged user record their runs here too.
        std::filesystem::permissions(folder_, std::filesystem::perms::all);
        setenv("QUBRIN_LEDGER", (folder_ / "ledger.sqlite").c_str(), 1);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        unsetenv("QUBRIN_LEDGER");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
};

// A new ledger for the rest of the test: for a test whose cases print the same job again, each
// as if on a station of its own.
inline void UseFreshTestLedger() {
    static int count = 0;
    const char* current = std::getenv("QUBRIN_LEDGER");
    if (!current) return;
    const std::filesystem::path folder = std::filesystem::path(current).parent_path();
    setenv("QUBRIN_LEDGER", (folder / ("ledger-" + std::to_string(++count) + ".sqlite")).c_str(),
           1);
}

inline void UseTestLedgers() {
    testing::UnitTest::GetInstance()->listeners().Append(new TestLedgerListener);
}
