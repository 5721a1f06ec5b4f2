// qubrin-cli --version: the version that the build sets, which the package carries too.
#include "CliRun.h"

#include <gtest/gtest.h>

namespace {

TEST(Program, VersionIsTheProjectsVersion) {
    const CliRun run = RunCli({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("qubrin-cli ") + QUBRIN_VERSION + "\n");
    EXPECT_EQ(run.err, "");
}

} // namespace
