// qubrin-cli products and job set product=, over the importer's fixture files (and a folder
// without products) named by QUBRIN_PRODUCTS_DIR.
#include "CliRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// Each test starts with QUBRIN_PRODUCTS_DIR naming the fixture folder, and TearDown removes it, so
// a test that points it elsewhere does not reach the next one.
class Products : public testing::Test {
protected:
    void SetUp() override { setenv("QUBRIN_PRODUCTS_DIR", QUBRIN_PRODUCT_FIXTURES, 1); }
    void TearDown() override { unsetenv("QUBRIN_PRODUCTS_DIR"); }

    // The listing's lines with the columns' padding folded to one blank.
    static std::vector<std::string> Listed(const CliRun& run) {
        std::vector<std::string> lines;
        for (const std::string& line : Lines(run.out))
            lines.push_back(std::regex_replace(line, std::regex("  +"), " "));
        return lines;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // A scratch folder per test, made with the fixture.
    Scratch s;
};

TEST_F(Products, ListsEveryProductWithItsPaperGridAndWhatIsNotSupported) {
    const CliRun run = s.Run({"products"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Listed(run);
    EXPECT_EQ(lines.size(), 16u) << run.out; // every template the fixtures hold whole
    // Each of these must be some line of the listing; order is not checked here.
    for (const char* line : {
             "Test BARE A4 2 x 5 Bare points",
             "Test ALIAS A4 2 x 5 Bare points",
             "Test OWN-PAPER 100 x 150 mm 1 x 3 Own paper",
             "Other Brand SHARED US-Letter 2 x 5 Shared part",
             "Test EMPTY-X0 A4 3 x 8 Empty x0 [warning: x0 is empty; taken as 0]",
             "Test PAST A4 3 x 9 Grid past the page [warning: the labels reach 16.00 mm past the "
             "paper's right edge]",
             "Test ROUND A4 - Round labels [not supported: round labels]",
             "Test TWO-GRIDS A4 - Two grids [not supported: 2 grids on one sheet]",
             "Test ALIAS-MISSING - [not supported: a copy of Test NO-SUCH-PART, which is not in "
             "the database]",
         })
        EXPECT_TRUE(Has(lines, line)) << line << "\n" << run.out;
    // The fixtures' faults are told, with their place.
    EXPECT_NE(run.err.find("warning: "), std::string::npos);
    // The warnings name the fixture file they come from, followed by a colon.
    EXPECT_NE(run.err.find("broken-templates.xml:"), std::string::npos) << run.err;
}

TEST_F(Products, SearchesBrandPartAndDescriptionInAnyCase) {
    // Each query's listing is compared whole and in order, so the grid case also checks that
    // ranking.
    const std::pair<QStringList, std::vector<std::string>> cases[] = {
        // The copies carry the original's description.
        {{"bare"}, {"Test BARE A4 2 x 5 Bare points", "Test ALIAS A4 2 x 5 Bare points"}},
        {{"TEST", "Alias-OF"}, {"test ALIAS-OF-ALIAS A4 2 x 5 Own description"}},
        // A match in the name comes before one in the description only.
        {{"grid"},
         {"Test TWO-GRIDS A4 - Two grids [not supported: 2 grids on one sheet]",
          "Test PAST A4 3 x 9 Grid past the page [warning: the labels reach 16.00 mm "
          "past the paper's right edge]"}},
    };
    for (const auto& [query, lines] : cases) {
        SCOPED_TRACE(query.join(' ').toStdString());
        const CliRun run = s.Run(QStringList{"products"} + query);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Listed(run), lines);
    }
    // No match: status 1 and nothing on stdout, the reason only on err.
    const CliRun none = s.Run({"products", "nothing"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("no label product matches 'nothing'"), std::string::npos) << none.err;
}

TEST_F(Products, WithoutProductsSaysWhereTheyWereLookedFor) {
    // Overrides the fixture folder for this test only; TearDown unsets it.
    setenv("QUBRIN_PRODUCTS_DIR", "/nonexistent/qubrin-products", 1);
    const CliRun list = s.Run({"products"});
    EXPECT_EQ(list.status, 1);
    EXPECT_EQ(list.err, "qubrin-cli products: No label products in /nonexistent/qubrin-products; "
                        "install the package glabels-data or name a folder in "
                        "QUBRIN_PRODUCTS_DIR.\n");
    // job set with a product needs the products too: it fails with status 2 and makes no job file.
    const CliRun set = s.Set({"product=Avery L7160"});
    EXPECT_EQ(set.status, 2);
    EXPECT_NE(set.err.find("No label products in /nonexistent"), std::string::npos) << set.err;
    EXPECT_FALSE(s.Exists("Qubrin.cfg"));
}

TEST_F(Products, JobSetProductGivesTheSheetAndFieldsGivenWithItWin) {
    struct Case {
        QStringList assignments;
        std::map<std::string, std::string> shown;
    } cases[] = {
        // Bare points: x0 36 pt, y0 72 pt, pitch 216 x 108 pt on A4, 2 x 5.
        {{"product=test bare"},
         {{"pageSizeIndex", "1"},
          {"pageHeight", "297"},
          {"pageWidth", "210"},
          {"topMargin", "25.4"},
          {"leftMargin", "12.7"},
          {"rightMargin", "44.9"},
          {"bottomMargin", "81.1"},
          {"cellHeight", "38.1"},
          {"cellWidth", "76.2"},
          {"columns", "2"},
          {"rows", "5"}}},
        // A paper of its own: Custom with its size.
        {{"product=Test OWN-PAPER"},
         {{"pageSizeIndex", "8"},
          {"pageHeight", "150"},
          {"pageWidth", "100"},
          {"cellWidth", "84.667"},
          {"columns", "1"},
          {"rows", "3"}}},
        // Fields given with it win, in whatever order.
        {{"rows=4", "PRODUCT=test bare", "topMargin=20"},
         {{"topMargin", "20"}, {"rows", "4"}, {"columns", "2"}}},
        {{"product=Test OWN-PAPER", "pageHeight=160"}, {{"pageHeight", "160"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignments.join(' ').toStdString());
        // Its own scratch, so the fields of one case do not carry into the next.
        Scratch scratch;
        const CliRun run = scratch.Set(c.assignments);
        ASSERT_EQ(run.status, 0) << run.err;
        // Only the named fields are checked; the name PRODUCT in upper case is also taken.
        for (const auto& [name, value] : c.shown)
            EXPECT_EQ(scratch.Shown(name), value) << name;
    }
    // A product whose labels reach past the paper is set, with the warning.
    const CliRun past = s.Set({"product=Test PAST"});
    EXPECT_EQ(past.status, 0);
    EXPECT_EQ(past.err, "qubrin-cli job: Test PAST: the labels reach 16.00 mm past the paper's "
                        "right edge\n");
}

// Every case must fail with status 2 and write no job file; they share the fixture's scratch,
// which therefore stays without one.
TEST_F(Products, JobSetProductThatCannotBeChosenChangesNothing) {
    const std::pair<QStringList, const char*> cases[] = {
        {{"product=xyz"},
         "qubrin-cli job set: product: no label product is named 'xyz' (see "
         "qubrin-cli products)"},
        {{"product=test bar"},
         "qubrin-cli job set: product: no label product is named 'test "
         "bar'; similar: Test BARE, Test ALIAS (see qubrin-cli products)"},
        {{"product=shared"},
         "qubrin-cli job set: product: 'shared' is the part of several "
         "brands: Test SHARED, Other Brand SHARED (give brand and part)"},
        {{"product=test round"},
         "qubrin-cli job set: product: Test ROUND cannot be used: round "
         "labels"},
        {{"product=Test ALIAS-MISSING"},
         "qubrin-cli job set: product: Test ALIAS-MISSING cannot "
         "be used: a copy of Test NO-SUCH-PART, which is not in "
         "the database"},
        {{"product=test bare", "product=test bare"}, "qubrin-cli job set: product is given twice"},
    };
    for (const auto& [assignments, message] : cases) {
        SCOPED_TRACE(assignments.join(' ').toStdString());
        const CliRun run = s.Set(assignments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string(message) + "\n");
        EXPECT_FALSE(s.Exists("Qubrin.cfg"));
    }
}

} // namespace
