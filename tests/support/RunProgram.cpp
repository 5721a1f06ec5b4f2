/*
 * Starts the program through QProcess with standard output and error merged into one channel,
 * waits up to the timeout, and returns its exit code. A crash, a failed start or a timeout gives
 * -1.
 */
#include "RunProgram.h"

#include <QProcess>
#include <QStringList>

int RunProgram(const std::string& program, const std::vector<std::string>& args,
               std::string* output, std::chrono::seconds timeout) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments;
    for (const std::string& a : args)
        arguments << QString::fromStdString(a);
    process.start(QString::fromStdString(program), arguments);
    // The timeout in seconds becomes the milliseconds that waitForFinished takes: 120 s is 120000.
    const bool finished = process.waitForFinished(int(timeout.count() * 1000));
    if (output) *output = process.readAll().toStdString();
    // A program that never started or ran too long is killed and reaped, and the reason is
    // appended to whatever it had written.
    if (!finished) {
        process.kill();
        process.waitForFinished();
        if (output) *output += program + " did not finish: " + process.errorString().toStdString();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
