/*
 * Reads template XML into label products with a streaming parser. A Template element starts a
 * product, its first Label-* element gives the shape and, for rectangles, the size, and Layout
 * elements inside that label give the grid. TTemplateValues keeps a value that cannot be used as
 * the product's Problem and records only the first such problem, so reading goes on and the
 * product stays in the list. Aliases keep only their names here.
 */
#include "TemplateReader.h"

#include "Length.h"
#include "XmlNames.h"

#include <QByteArray>

#include <charconv>

const char* ShapeName(TLabelShape shape) {
    switch (shape) {
    case TLabelShape::None:
        return "no label";
    case TLabelShape::Rectangle:
        return "rectangular";
    case TLabelShape::Round:
        return "round";
    case TLabelShape::Ellipse:
        return "elliptical";
    case TLabelShape::Cd:
        return "CD";
    case TLabelShape::Continuous:
        return "continuous";
    case TLabelShape::Path:
        return "shaped (path)";
    }
    // Reached only for a value outside the enum.
    return "unknown";
}

namespace {

TLabelShape ShapeOf(QStringView element) {
    static const std::pair<const char*, TLabelShape> shapes[] = {
        {"Label-rectangle", TLabelShape::Rectangle},   {"Label-round", TLabelShape::Round},
        {"Label-ellipse", TLabelShape::Ellipse},       {"Label-cd", TLabelShape::Cd},
        {"Label-continuous", TLabelShape::Continuous}, {"Label-path", TLabelShape::Path},
    };
    for (const auto& [name, shape] : shapes)
        if (element == QLatin1StringView(name)) return shape;
    // An unknown Label-* element still counts as a label, but with None as its shape.
    return TLabelShape::None;
}

// Reads the template's values and notes the first one that cannot be used.
class TTemplateValues {
public:
    TTemplateValues(const QXmlStreamReader& xml, TLabelProduct& product)
        : xml_(xml), product_(product) {}

    // A length that must be there.
    double Length(const char* name) {
        const auto text = Attribute(xml_, name);
        if (!text) return Fail(std::string(name) + " is missing");
        const auto points = ParseLength(*text);
        if (!points) return Fail(std::string(name) + " '" + *text + "' is not a length");
        return *points;
    }
    // A length that may be missing or empty (taken as 0, with a warning when empty).
    double OptionalLength(const char* name) {
        const auto text = Attribute(xml_, name);
        // A missing attribute is 0 without a warning and a blank one warns; any other text must
        // parse, or it becomes the Problem.
        if (!text) return 0;
        if (text->find_first_not_of(" \t") == std::string::npos) {
            product_.Warnings.push_back(std::string(name) + " is empty; taken as 0");
            return 0;
        }
        const auto points = ParseLength(*text);
        if (!points) return Fail(std::string(name) + " '" + *text + "' is not a length");
        return *points;
    }
    int Count(const char* name) {
        const std::string text = Attribute(xml_, name).value_or("");
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Refuses a missing value (the empty text fails to parse), trailing text as in "3x", a
        // leading '+' or blank, and 0 or less.
        if (error != std::errc() || end != text.data() + text.size() || value < 1)
            return int(Fail(std::string(name) + " '" + text + "' is not a count of 1 or more"));
        return value;
    }

private:
    // Returns 0 so the caller stores a harmless value and carries on; later values of the same
    // template are still read, but only the first problem is kept.
    double Fail(const std::string& problem) {
        if (product_.Problem.empty()) product_.Problem = problem;
        return 0;
    }
    const QXmlStreamReader& xml_;
    TLabelProduct& product_;
};

void ReadTemplateStart(const QXmlStreamReader& xml, TLabelProduct& product) {
    product.Brand = Attribute(xml, "brand").value_or("");
    product.Part = Attribute(xml, "part").value_or("");
    // description is preferred over _description when both are there.
    product.Description =
        Attribute(xml, "description").value_or(Attribute(xml, "_description").value_or(""));
    product.EquivOf = Attribute(xml, "equiv").value_or("");
    if (product.Brand.empty() || product.Part.empty())
        product.Problem = "the template has no brand or no part";
    if (!product.EquivOf.empty()) return; // the rest comes from the original
    product.PaperId = Attribute(xml, "size").value_or("");
    TTemplateValues values(xml, product);
    const bool ownSize =
        product.PaperId == "Other" || product.PaperId == "other" || product.PaperId == "roll";
    if (ownSize) {
        // Own sizes may be absent and are then 0, which MapProduct refuses as a paper with no
        // size.
        product.PaperWidthPt = values.OptionalLength("width");
        product.PaperHeightPt = values.OptionalLength("height");
    }
    // A missing paper size is noted only when no earlier problem is, so the first one stays.
    if (product.PaperId.empty() && product.Problem.empty())
        product.Problem = "the template names no paper size";
}

void ReadLabel(const QXmlStreamReader& xml, TLabelProduct& product) {
    ++product.LabelElements;
    // Later label elements only raise the count, which makes MapProduct refuse the product; their
    // shapes and sizes are not read.
    if (product.LabelElements > 1) return; // only the count matters then
    product.Shape = ShapeOf(xml.name());
    if (product.Shape != TLabelShape::Rectangle) return;
    TTemplateValues values(xml, product);
    product.LabelWidthPt = values.Length("width");
    product.LabelHeightPt = values.Length("height");
}

void ReadLayout(const QXmlStreamReader& xml, TLabelProduct& product) {
    TTemplateValues values(xml, product);
    TLabelLayout layout;
    layout.Nx = values.Count("nx");
    layout.Ny = values.Count("ny");
    layout.X0 = values.OptionalLength("x0");
    layout.Y0 = values.OptionalLength("y0");
    layout.Dx = values.OptionalLength("dx");
    layout.Dy = values.OptionalLength("dy");
    product.Layouts.push_back(layout);
}

} // namespace

std::vector<TLabelProduct> ReadTemplates(std::string_view data, const std::string& source,
                                         std::vector<std::string>& warnings) {
    std::vector<TLabelProduct> products;
    QXmlStreamReader xml(QByteArray::fromRawData(data.data(), qsizetype(data.size())));
    TLabelProduct current;
    bool inTemplate = false;
    int labelDepth = 0; // > 0 inside a label description (its layouts are its children)
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == QLatin1StringView("Template")) {
                // A Template start always begins a fresh product, so one still open is dropped
                // without a warning.
                current = TLabelProduct{};
                current.Source = Where(source, xml);
                ReadTemplateStart(xml, current);
                inTemplate = true;
                labelDepth = 0;
            } else if (inTemplate && name.startsWith(QLatin1StringView("Label-"))) {
                ReadLabel(xml, current);
                // labelDepth counts open Label-* elements, so a Layout counts as inside a label
                // until that label's end tag.
                ++labelDepth;
            } else if (inTemplate && labelDepth > 0 && name == QLatin1StringView("Layout")) {
                // Layouts are taken only while the first label is the only one seen; a Layout
                // outside any label, or under a second label, is ignored.
                if (current.LabelElements == 1) ReadLayout(xml, current);
            }
        } else if (xml.isEndElement()) {
            const QStringView name = xml.name();
            if (inTemplate && name == QLatin1StringView("Template")) {
                products.push_back(std::move(current));
                inTemplate = false;
            } else if (inTemplate && name.startsWith(QLatin1StringView("Label-"))) {
                --labelDepth;
            }
        }
    }
    // The parser stops at its first error; products finished before it are kept, and the one still
    // open is not pushed.
    if (xml.hasError())
        warnings.push_back(Where(source, xml) + ": " + xml.errorString().toStdString() +
                           (inTemplate ? " (the template there is left out)" : ""));
    return products;
}
