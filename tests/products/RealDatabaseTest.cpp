// The importer over every file of the installed label-product database (Debian's glabels-data,
// installed by scripts/install-deps.sh): nothing is dropped, every template is either a sheet
// or has its reason, and the search finds products as users name them.
#include "ProductCatalog.h"
#include "ProductSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const char* const Installed = "/usr/share/libglabels-3.0/templates";
const TPaperChoice Choices[] = {{1, 210, 297}, {6, 215.9, 279.4}};

class RealDatabase : public testing::Test {
protected:
    static void SetUpTestSuite() {
        catalog = new TProductCatalog(TProductCatalog::Load({Installed}));
    }
    static void TearDownTestSuite() { delete catalog; }
    void SetUp() override {
        ASSERT_FALSE(catalog->Products().empty())
            << "no label products in " << Installed << ": glabels-data is not installed "
            << "(scripts/install-deps.sh)";
    }
    static TProductCatalog* catalog;
};
TProductCatalog* RealDatabase::catalog = nullptr;

// "<Template " counted in the raw text of every template file: what the reader must return.
std::size_t TemplatesInFiles() {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Installed)) {
        if (!entry.path().filename().string().ends_with("-templates.xml")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::size_t at = s.find("<Template "); at != std::string::npos;
             at = s.find("<Template ", at + 1))
            ++count;
    }
    return count;
}

TEST_F(RealDatabase, EveryTemplateIsReadAndIsASheetOrSaysWhyNot) {
    EXPECT_TRUE(catalog->Warnings().empty()) << testing::PrintToString(catalog->Warnings());
    EXPECT_EQ(catalog->Products().size(), TemplatesInFiles());
    std::size_t sheets = 0;
    for (const TLabelProduct& p : catalog->Products()) {
        SCOPED_TRACE(p.Name() + " at " + p.Source);
        const TProductMapping m = MapProduct(p, catalog->Papers(), Choices);
        ASSERT_NE(m.Sheet.has_value(), !m.Unsupported.empty());
        if (!m.Sheet) {
            // Only what the sheet model cannot hold is left out.
            EXPECT_TRUE(p.Shape != TLabelShape::Rectangle || p.Layouts.size() != 1)
                << m.Unsupported;
            continue;
        }
        ++sheets;
        const TProductSheet& s = *m.Sheet;
        EXPECT_GE(s.Columns, 1);
        EXPECT_GE(s.Rows, 1);
        EXPECT_GT(s.CellWidth, 0);
        EXPECT_GT(s.CellHeight, 0);
        EXPECT_GT(s.PageWidth, 0);
        EXPECT_GT(s.PageHeight, 0);
        for (double v : {s.TopMargin, s.LeftMargin, s.RightMargin, s.BottomMargin})
            EXPECT_TRUE(std::isfinite(v));
        // The margins and cells add up to the paper, as the wizard divides them.
        EXPECT_NEAR(s.LeftMargin + s.Columns * s.CellWidth + s.RightMargin, s.PageWidth,
                    0.002 * (s.Columns + 2));
        EXPECT_NEAR(s.TopMargin + s.Rows * s.CellHeight + s.BottomMargin, s.PageHeight,
                    0.002 * (s.Rows + 2));
    }
    // Most of the database is rectangular labels in one grid.
    EXPECT_GT(sheets, catalog->Products().size() / 2);
}

TEST_F(RealDatabase, SearchFindsProductsAsUsersNameThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"L7160", "Avery L7160"},
        {"avery 5160", "Avery 5160"},
        {"AVERY   l7163", "Avery L7163"},
        {"zweckform 3474", "Zweckform 3474"},
    };
    for (const auto& [query, first] : cases) {
        SCOPED_TRACE(query);
        const auto found = catalog->Search(query);
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.front()->Name(), first);
        EXPECT_EQ(catalog->Find(query).Product, found.front());
    }
    // Descriptions are searched too.
    const auto mailing = catalog->Search("avery mailing labels");
    ASSERT_FALSE(mailing.empty());
    for (const TLabelProduct* p : mailing)
        EXPECT_EQ(p->Brand, "Avery");
}

} // namespace
