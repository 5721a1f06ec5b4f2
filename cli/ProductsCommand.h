#pragma once
// qubrin-cli products [SEARCH]: the label products installed on this machine, one a line; and
// the "product=" assignment of "job set", which gives the job a product's sheet.
#include "LabelJob.h"
#include "Options.h"

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

inline constexpr const char* ProductsUsage = "qubrin-cli products [SEARCH]";

// Lists the products whose brand, part or description hold every word of SEARCH (all without
// one). Exit status 0 when some are listed, 1 when none is found.
int RunProducts(std::span<const std::string> args, std::ostream& out);

// Takes "product=NAME" out of "job set"'s assignments: the name, or nothing when none is there.
std::optional<std::string> TakeProductAssignment(const Options& options,
                                                 std::vector<std::string>& assignments);

// Gives the job's controls the sheet of the product named (brand and part in any case, or a
// part only one brand has): the Page Size entry, margins, cells, columns and rows, as the
// wizard does. An unknown, ambiguous or unusable product is a UsageError that names the
// candidates or the reason. Warnings about the product go to standard error.
void SetJobProduct(const Options& options, TLabelJob& job, const std::string& name);
