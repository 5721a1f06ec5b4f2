/*
 * Opens a Qt device on a TFileReplacement's descriptor so Qt writers can fill it, then flushes and
 * closes the device before the replacement's commit, throwing any failure with the file's quoted
 * name.
 */
#include "ReplacingFile.h"

#include "Exceptions.h"

namespace {

std::string Quoted(const std::filesystem::path& file) {
    return "\"" + file.string() + "\"";
}

} // namespace

TReplacingFile::TReplacingFile(const std::filesystem::path& file)
    : file_(file), replacement_(file) {
    // The descriptor stays the replacement's, which closes it at the commit.
    if (!replacement_.Error().empty() ||
        !device_.open(replacement_.Descriptor(), QIODevice::WriteOnly,
                      QFileDevice::DontCloseHandle)) {
        // The replacement's own error comes first; the device's message is used only when the
        // replacement was created cleanly.
        const std::string reason = replacement_.Error().empty()
                                       ? device_.errorString().toStdString()
                                       : replacement_.Error();
        throw Exception("Cannot create file " + Quoted(file_) +
                        (reason.empty() ? "" : ". " + reason));
    }
}

void TReplacingFile::Commit() {
    std::string reason;
    if (!device_.flush() || device_.error() != QFileDevice::NoError)
        reason = device_.errorString().toStdString();
    // Closing the device first leaves the descriptor to the replacement, since the device was
    // opened with DontCloseHandle.
    device_.close();
    // The replacement is committed only when flushing succeeded, so a failed write never replaces
    // the file.
    if (reason.empty()) reason = replacement_.Commit();
    if (!reason.empty()) throw Exception("Cannot write file " + Quoted(file_) + ". " + reason);
}
