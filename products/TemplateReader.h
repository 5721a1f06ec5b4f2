#pragma once
// Reads the Template entries of one label-product file ("*-templates.xml", "*.template").
#include "LabelProduct.h"

#include <string>
#include <string_view>
#include <vector>

// Every template in document order. A template whose values cannot be read is still returned,
// with its Problem set; a file that is not well-formed XML keeps the templates before the fault
// and adds a warning ("file:line: ..."). Aliases (equiv) come back unresolved.
std::vector<TLabelProduct> ReadTemplates(std::string_view xml, const std::string& source,
                                         std::vector<std::string>& warnings);
