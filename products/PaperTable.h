#pragma once
// The paper sizes of the label-product database (paper-sizes.xml), by the id that products name.
#include <string>
#include <string_view>
#include <vector>

struct TProductPaper {
    std::string Id;      // "A4", "US-Letter"
    std::string Name;    // "US Letter"
    std::string PwgSize; // "na_letter"
    double WidthMm = 0;
    double HeightMm = 0;
};

class TPaperTable {
public:
    // A later entry with an id already known replaces the earlier (a user's own file wins).
    void Add(TProductPaper paper);
    const TProductPaper* Find(std::string_view id) const;
    const std::vector<TProductPaper>& Papers() const { return papers_; }

private:
    std::vector<TProductPaper> papers_;
};

// Reads the Paper-size entries of one paper-sizes.xml into the table; an entry without an id or
// with a size that is no length is skipped with a warning ("file:line: ...").
void ReadPaperSizes(std::string_view xml, const std::string& source, TPaperTable& table,
                    std::vector<std::string>& warnings);
