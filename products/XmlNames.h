#pragma once
// The database's XML may carry a namespace: elements and attributes are matched by local name.
#include <QXmlStreamReader>

#include <optional>
#include <string>

// The attribute's value by its local name, or nothing when the element has no such attribute.
inline std::optional<std::string> Attribute(const QXmlStreamReader& xml, const char* name) {
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == QLatin1StringView(name)) return a.value().toString().toStdString();
    return std::nullopt;
}

// "file:line" of where the reader stands, for warnings.
inline std::string Where(const std::string& source, const QXmlStreamReader& xml) {
    return source + ":" + std::to_string(xml.lineNumber());
}
