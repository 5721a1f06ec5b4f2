/*
 * Lists label products and gives "job set" its "product=" assignment. RunProducts joins its
 * non-option arguments into one query and loads the catalog from ProductFolders. It prints catalog
 * warnings to stderr and searches the catalog. Each product found is mapped to a job sheet, and
 * the results are printed as an aligned table. TakeProductAssignment pulls the product name out of
 * the assignment list. SetJobProduct then looks that name up, maps it and fills the job's sheet
 * boxes through FillSheetBoxes.
 */
#include "ProductsCommand.h"

#include "ProductChoice.h"

#include <algorithm>
#include <iostream>

namespace {

// How many near names a message about an unknown product offers.
constexpr std::size_t SuggestionCount = 8;

// Names at most limit products, joined by ", ", and adds ", ..." when more exist; 10 products with
// a limit of 8 give 8 names then ", ...".
std::string Names(const std::vector<const TLabelProduct*>& products, std::size_t limit) {
    std::string names;
    for (std::size_t i = 0; i < products.size() && i < limit; ++i)
        names += (i ? ", " : "") + products[i]->Name();
    if (products.size() > limit) names += ", ...";
    return names;
}

// Pads with spaces up to width and never cuts a longer text.
std::string Padded(const std::string& text, std::size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

} // namespace

int RunProducts(std::span<const std::string> args, std::ostream& out) {
    std::string query;
    for (const std::string& arg : args) {
        // Arguments are read in order, so an unknown option before the help argument raises
        // UsageError first.
        if (arg == "--help" || arg == "-h") {
            out << "usage: " << ProductsUsage << "\n"
                << "Lists the label products found in " << ProductsDirVariable
                << "'s folders or else in the\n"
                << "installed glabels-data database and the user's own templates: name, paper,\n"
                << "columns x rows and description. Products that cannot be printed as a grid of\n"
                << "equal cells are marked with the reason. Use one with\n"
                << "'qubrin-cli job set product=\"BRAND PART\"'.\n";
            return 0;
        }
        if (arg.starts_with("--"))
            throw UsageError("qubrin-cli products: unknown option '" + arg + "'");
        // The words are joined by one space: the arguments "avery" and "5160" give "avery 5160",
        // and no arguments give an empty query.
        query += (query.empty() ? "" : " ") + arg;
    }
    const TProductCatalog catalog = TProductCatalog::Load(ProductFolders());
    // Catalog warnings go to stderr even when products are listed afterwards.
    for (const std::string& warning : catalog.Warnings())
        std::cerr << "qubrin-cli products: warning: " << warning << "\n";
    if (catalog.Products().empty()) {
        std::cerr << "qubrin-cli products: " << NoProductsMessage(catalog) << "\n";
        return 1;
    }
    const std::vector<const TLabelProduct*> found = catalog.Search(query);
    if (found.empty()) {
        std::cerr << "qubrin-cli products: no label product matches '" << query << "'\n";
        return 1;
    }
    struct TRow {
        std::string name, paper, grid, rest;
    };
    std::vector<TRow> rows;
    std::size_t nameWidth = 0, paperWidth = 0, gridWidth = 0;
    for (const TLabelProduct* p : found) {
        const TProductMapping mapping = MapProductToJob(*p, catalog.Papers());
        // The grid stays "-" unless the product maps to a sheet.
        TRow row{p->Name(), PaperText(*p), "-", p->Description};
        if (mapping.Sheet) {
            row.grid = std::to_string(mapping.Sheet->Columns) + " x " +
                       std::to_string(mapping.Sheet->Rows);
            for (const std::string& warning : mapping.Sheet->Warnings)
                row.rest += " [warning: " + warning + "]";
        } else {
            row.rest += " [not supported: " + mapping.Unsupported + "]";
        }
        // The column widths are the maxima over all rows, found before any line is printed, so the
        // columns line up.
        nameWidth = std::max(nameWidth, row.name.size());
        paperWidth = std::max(paperWidth, row.paper.size());
        gridWidth = std::max(gridWidth, row.grid.size());
        rows.push_back(std::move(row));
    }
    for (const TRow& row : rows) {
        std::string line = Padded(row.name, nameWidth) + "  " + Padded(row.paper, paperWidth) +
                           "  " + Padded(row.grid, gridWidth) + "  " + row.rest;
        // Padding at the end of a line is trimmed, for example when rest is empty.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out << line << "\n";
    }
    return 0;
}

// Removes every "product=" entry and keeps the other assignments in their order. The key is the
// text before the first '=', compared after NormalisedName. A second product entry fails, even
// with the same value.
std::optional<std::string> TakeProductAssignment(const Options& options,
                                                 std::vector<std::string>& assignments) {
    std::optional<std::string> name;
    for (auto it = assignments.begin(); it != assignments.end();) {
        const std::size_t eq = it->find('=');
        if (eq == std::string::npos || NormalisedName(it->substr(0, eq)) != "product") {
            ++it;
            continue;
        }
        if (name) options.Fail("product is given twice");
        name = it->substr(eq + 1);
        // erase returns the next element, so no entry is skipped.
        it = assignments.erase(it);
    }
    return name;
}

void SetJobProduct(const Options& options, TLabelJob& job, const std::string& name) {
    const TProductCatalog catalog = TProductCatalog::Load(ProductFolders());
    if (catalog.Products().empty()) options.Fail("product: " + NoProductsMessage(catalog));
    const TProductCatalog::TLookup lookup = catalog.Find(name);
    if (!lookup.Product) {
        // An ambiguous part lists all of its candidates, since the limit is their count.
        if (!lookup.Candidates.empty())
            options.Fail("product: '" + name + "' is the part of several brands: " +
                         Names(lookup.Candidates, lookup.Candidates.size()) +
                         " (give brand and part)");
        // Reached only when there are no candidates; the Fail below always throws, with up to
        // SuggestionCount similar names.
        const auto similar = catalog.Search(name);
        options.Fail("product: no label product is named '" + name + "'" +
                     (similar.empty() ? "" : "; similar: " + Names(similar, SuggestionCount)) +
                     " (see qubrin-cli products)");
    }
    const TLabelProduct& product = *lookup.Product;
    const TProductMapping mapping = MapProductToJob(product, catalog.Papers());
    if (!mapping.Sheet)
        options.Fail("product: " + product.Name() + " cannot be used: " + mapping.Unsupported);
    // Numbers are written with the job's decimal separator, and pageSizeChange runs as the
    // callback FillSheetBoxes is given.
    FillSheetBoxes(job.Controls, *mapping.Sheet, job.DecimalSeparator(),
                   [&job] { job.pageSizeChange(); });
    // The warnings are printed only after the sheet has been filled.
    for (const std::string& warning : mapping.Sheet->Warnings)
        std::cerr << "qubrin-cli job: " << product.Name() << ": " << warning << "\n";
}
