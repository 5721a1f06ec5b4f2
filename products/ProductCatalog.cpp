/*
 * Finds the product folders and reads their template and paper-size files into one catalog, then
 * resolves aliases and answers searches and name lookups. Load takes folders in the order given
 * and each folder's files in name order, so products keep that order and a paper id seen again
 * replaces the earlier entry. Brands and parts are always compared through NormalisedName, so case
 * and runs of blanks do not matter.
 */
#include "ProductCatalog.h"

#include "TemplateReader.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::vector<fs::path> ProductFolders() {
    std::vector<fs::path> folders;
    // A set, non-empty variable replaces the default folders entirely. Empty pieces, as in "a::b"
    // or a leading ':', are skipped, and "a:b:" gives a and b.
    if (const char* named = std::getenv(ProductsDirVariable); named && *named) {
        std::string_view rest = named;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (colon != 0) folders.emplace_back(std::string(rest.substr(0, colon)));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
        return folders;
    }
    folders.emplace_back("/usr/share/libglabels-3.0/templates");
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The installed folder comes first, so paper entries in the user's folders, read later,
    // replace its own.
    if (config && *config)
        folders.push_back(fs::path(config) / "libglabels" / "templates");
    else if (home && *home)
        folders.push_back(fs::path(home) / ".config" / "libglabels" / "templates");
    if (home && *home) folders.push_back(fs::path(home) / ".glabels");
    return folders;
}

// Only ASCII A–Z are lowered, so UTF-8 bytes pass unchanged; "  Avery\tL7160 " gives "avery
// l7160".
std::string NormalisedName(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (blank) {
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
        } else {
            out.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

namespace {

bool ReadWholeFile(const fs::path& file, std::string& contents) {
    std::ifstream in(file, std::ios::binary);
    // Gives false for a file that cannot be opened or a read that sets badbit; Load then warns and
    // skips the file.
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    contents = buffer.str();
    return !in.bad();
}

bool IsTemplateFile(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.ends_with("-templates.xml") || name.ends_with(".template");
}

// The folder's regular files, in name order; none when it is missing or unreadable.
std::vector<fs::path> FilesOf(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // An error stops the listing but keeps the files found until then; the error_code forms keep
    // the iterator from throwing.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

TProductCatalog TProductCatalog::Load(const std::vector<fs::path>& folders) {
    TProductCatalog catalog;
    catalog.folders_ = folders;
    for (const fs::path& folder : folders) {
        for (const fs::path& file : FilesOf(folder)) {
            const bool papers = file.filename() == "paper-sizes.xml";
            if (!papers && !IsTemplateFile(file)) continue;
            std::string contents;
            if (!ReadWholeFile(file, contents)) {
                catalog.warnings_.push_back(file.string() + ": cannot be read");
                continue;
            }
            if (papers) {
                ReadPaperSizes(contents, file.string(), catalog.papers_, catalog.warnings_);
            } else {
                for (TLabelProduct& p : ReadTemplates(contents, file.string(), catalog.warnings_))
                    catalog.products_.push_back(std::move(p));
            }
        }
    }
    // Runs after every folder is read, so an alias can name a template from any file.
    catalog.ResolveAliases();
    return catalog;
}

// An alias is a copy of an earlier template of the same brand under its own part, with its own
// description where it has one. A chain of aliases is followed; a missing original or a loop
// makes the alias unusable.
void TProductCatalog::ResolveAliases() {
    // Searches before the alias first, nearest first, then after it; the alias's own position is
    // skipped, so it is never its own original.
    auto original = [this](const TLabelProduct& alias, std::size_t before) -> const TLabelProduct* {
        const std::string brand = NormalisedName(alias.Brand);
        const std::string part = NormalisedName(alias.EquivOf);
        // The nearest earlier one first, then any later one.
        for (std::size_t i = before; i-- > 0;)
            if (NormalisedName(products_[i].Part) == part &&
                NormalisedName(products_[i].Brand) == brand)
                return &products_[i];
        for (std::size_t i = before + 1; i < products_.size(); ++i)
            if (NormalisedName(products_[i].Part) == part &&
                NormalisedName(products_[i].Brand) == brand)
                return &products_[i];
        return nullptr;
    };
    for (std::size_t i = 0; i < products_.size(); ++i) {
        TLabelProduct& alias = products_[i];
        // An alias that already has a problem, such as no brand, keeps it and is not resolved.
        if (alias.EquivOf.empty() || !alias.Problem.empty()) continue;
        const TLabelProduct* source = original(alias, i);
        // The chain goes on only while the found template is itself an alias without a shape. An
        // earlier alias whose original had a shape is already resolved and ends it. A loop keeps
        // going until the hop limit and then counts as a missing original.
        for (int hops = 0; source && !source->EquivOf.empty() && source->Shape == TLabelShape::None;
             ++hops) {
            if (hops > 16) {
                source = nullptr;
                break;
            }
            // The found template's position lets its own original be searched around it.
            const std::size_t at = std::size_t(source - products_.data());
            source = original(*source, at);
        }
        if (!source) {
            alias.Problem =
                "a copy of " + alias.Brand + " " + alias.EquivOf + ", which is not in the database";
            continue;
        }
        // The copy takes the original's paper, shape, layouts, problem and warnings; only the
        // names, the equiv, the source and a given description stay the alias's own.
        TLabelProduct copy = *source;
        copy.Brand = alias.Brand;
        copy.Part = alias.Part;
        copy.EquivOf = alias.EquivOf;
        copy.Source = alias.Source;
        if (!alias.Description.empty()) copy.Description = alias.Description;
        alias = std::move(copy);
    }
}

// The normalised query has no doubled, leading or trailing spaces, so splitting on single spaces
// gives only non-empty words; an empty query gives none, and every product passes.
std::vector<const TLabelProduct*> TProductCatalog::Search(std::string_view query) const {
    const std::string wanted = NormalisedName(query);
    std::vector<std::string> words;
    for (std::size_t start = 0; start < wanted.size();) {
        const std::size_t space = std::min(wanted.find(' ', start), wanted.size());
        words.push_back(wanted.substr(start, space - start));
        start = space + 1;
    }
    std::vector<std::pair<int, const TLabelProduct*>> hits;
    for (const TLabelProduct& p : products_) {
        const std::string name = NormalisedName(p.Name());
        const std::string all = name + " " + NormalisedName(p.Description);
        if (!std::all_of(words.begin(), words.end(),
                         [&](const std::string& w) { return all.find(w) != std::string::npos; }))
            continue;
        // For example, the query "l7160" is not the exact name "avery l7160" of Avery L7160 but
        // equals its part, so that product ranks 1; a product holding a word only in its
        // description keeps rank 3.
        int rank = 3;
        if (name == wanted)
            rank = 0;
        else if (NormalisedName(p.Part) == wanted)
            rank = 1;
        else if (std::all_of(words.begin(), words.end(), [&](const std::string& w) {
                     return name.find(w) != std::string::npos;
                 }))
            rank = 2;
        hits.emplace_back(rank, &p);
    }
    // A stable sort keeps catalog order within a rank.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const TLabelProduct*> found;
    for (const auto& hit : hits)
        found.push_back(hit.second);
    return found;
}

TProductCatalog::TLookup TProductCatalog::Find(std::string_view name) const {
    const std::string wanted = NormalisedName(name);
    TLookup lookup;
    // An empty or blank name finds nothing.
    if (wanted.empty()) return lookup;
    // The first product with that exact brand and part wins, even when a later folder holds the
    // same name.
    for (const TLabelProduct& p : products_)
        if (NormalisedName(p.Name()) == wanted) {
            lookup.Product = &p;
            return lookup;
        }
    for (const TLabelProduct& p : products_)
        if (NormalisedName(p.Part) == wanted) lookup.Candidates.push_back(&p);
    // One product with that part becomes the answer; none leaves both fields empty; several stay
    // as candidates with no product.
    if (lookup.Candidates.size() == 1) {
        lookup.Product = lookup.Candidates.front();
        lookup.Candidates.clear();
    }
    return lookup;
}
