/*
 * Keeps the database's paper sizes in a list, in the order first met, and fills it from
 * paper-sizes.xml text. Each valid Paper-size element becomes one entry in millimetres, converted
 * from lengths read in points.
 */
#include "PaperTable.h"

#include "Length.h"
#include "XmlNames.h"

#include <QByteArray>

// Linear search by id: a known id is overwritten in place, so the entry keeps its first position
// but takes the later values.
void TPaperTable::Add(TProductPaper paper) {
    for (TProductPaper& known : papers_)
        if (known.Id == paper.Id) {
            known = std::move(paper);
            return;
        }
    papers_.push_back(std::move(paper));
}

const TProductPaper* TPaperTable::Find(std::string_view id) const {
    for (const TProductPaper& paper : papers_)
        if (paper.Id == id) return &paper;
    return nullptr;
}

void ReadPaperSizes(std::string_view data, const std::string& source, TPaperTable& table,
                    std::vector<std::string>& warnings) {
    // fromRawData does not copy, so data must outlive the reader; both end with this function.
    QXmlStreamReader xml(QByteArray::fromRawData(data.data(), qsizetype(data.size())));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1StringView("Paper-size")) continue;
        TProductPaper paper;
        paper.Id = Attribute(xml, "id").value_or("");
        paper.Name = Attribute(xml, "_name").value_or(Attribute(xml, "name").value_or(paper.Id));
        paper.PwgSize = Attribute(xml, "pwg_size").value_or("");
        const auto width = ParseLength(Attribute(xml, "width").value_or(""));
        const auto height = ParseLength(Attribute(xml, "height").value_or(""));
        if (paper.Id.empty() || !width || !height || *width <= 0 || *height <= 0) {
            warnings.push_back(Where(source, xml) + ": paper size '" + paper.Id +
                               "' has no id or no valid width and height; skipped");
            continue;
        }
        // Lengths come back in points; for example "210mm" gives about 595.3 pt and so 210 mm
        // again here.
        paper.WidthMm = *width * MmPerPoint;
        paper.HeightMm = *height * MmPerPoint;
        table.Add(std::move(paper));
    }
    // A parse error ends the loop, and the entries read before it stay in the table.
    if (xml.hasError())
        warnings.push_back(Where(source, xml) + ": " + xml.errorString().toStdString());
}
