#pragma once
// The label products installed on this machine: every template file of the product folders,
// their paper sizes, and the aliases resolved. Folders are read in order, files in name order.
#include "LabelProduct.h"
#include "PaperTable.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The environment variable that names other product folders (':'-separated) in place of the
// installed database and the user's own.
inline constexpr const char* ProductsDirVariable = "QUBRIN_PRODUCTS_DIR";

// Where products are looked for: QUBRIN_PRODUCTS_DIR's folders, or else the installed
// database (/usr/share/libglabels-3.0/templates), then the user's ~/.config/libglabels/templates
// and ~/.glabels.
std::vector<std::filesystem::path> ProductFolders();

class TProductCatalog {
public:
    // Reads every "*-templates.xml" and "*.template" file and every "paper-sizes.xml" of the
    // folders; missing folders are skipped. Never throws for bad data: it becomes a product's
    // Problem or a warning.
    static TProductCatalog Load(const std::vector<std::filesystem::path>& folders);

    const std::vector<TLabelProduct>& Products() const { return products_; }
    const TPaperTable& Papers() const { return papers_; }
    const std::vector<std::string>& Warnings() const { return warnings_; }
    const std::vector<std::filesystem::path>& Folders() const { return folders_; }

    // Products whose brand, part and description hold every word of the query (in any case),
    // the best first: the exact "brand part", then the exact part, then matches in the name,
    // then matches in the description. An empty query gives every product.
    std::vector<const TLabelProduct*> Search(std::string_view query) const;

    // The product of that name: "brand part" in any case, or a part that only one brand has.
    // Otherwise no product, and the candidates: every brand's product of that part when several
    // have it.
    struct TLookup {
        const TLabelProduct* Product = nullptr;
        std::vector<const TLabelProduct*> Candidates;
    };
    TLookup Find(std::string_view name) const;

private:
    void ResolveAliases();

    std::vector<std::filesystem::path> folders_;
    std::vector<TLabelProduct> products_;
    TPaperTable papers_;
    std::vector<std::string> warnings_;
};

// Lower case, blanks folded to one space, trimmed: how names are compared.
std::string NormalisedName(std::string_view text);
