// The window and its job file: one that cannot be read, and numbers under a locale whose
// decimal separator is a comma.
#include "WindowTestSupport.h"

#include "CommaLocale.h"
#include "JobFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>

#include <filesystem>
#include <fstream>

namespace {

using JobFileWindow = WindowTest;

std::string ReadBytes(const char* file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder where the job file should be: the window says so when it opens, works on the
// default job, says so again when it closes, and leaves the folder as it is.
TEST_F(JobFileWindow, UnreadableJobFileIsToldAndKept) {
    ASSERT_TRUE(std::filesystem::create_directory("Qubrin.cfg"));
    auto form = Open();
    form->show();
    EXPECT_EQ(user.errors, std::vector<QString>{"The job file Qubrin.cfg could not be read: Is a "
                                                "directory. The window shows the default job "
                                                "and will not overwrite the file."});
    EXPECT_EQ(Find<QLineEdit>(*form, "barcodeText")->text(), "VORDA-");
    Click(*form, "BitBtn1"); // Exit
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(user.errors.size(), 2u);
    EXPECT_EQ(user.errors[1], "The job was not saved: Qubrin.cfg could not be read at start (Is a "
                              "directory), and it is left as it is.");
    EXPECT_TRUE(std::filesystem::is_directory("Qubrin.cfg"));
}

// The locale is the process's own from its start, so the test runs itself once more under the
// comma locale and does its work there.
TEST_F(JobFileWindow, NumbersUnderACommaLocale) {
    constexpr const char* InChild = "QUBRIN_TEST_IN_COMMA_LOCALE";
    if (qEnvironmentVariableIsEmpty(InChild)) {
        ASSERT_TRUE(CommaLocaleInstalled()) << CommaLocaleMissing;
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LC_ALL", CommaLocaleName);
        environment.insert("LANG", CommaLocaleName);
        environment.insert(InChild, "1");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
        ASSERT_TRUE(child.waitForFinished(120'000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }

    ASSERT_EQ(QLocale::system().decimalPoint(), ",");
    // A job with fractions, as the window writes it.
    {
        auto first = Open();
        first->close();
    }
    TJobFileContents stored = ReadJobFile("Qubrin.cfg");
    ASSERT_TRUE(stored.Opened);
    stored.Record.pageSizeIndex = 2; // A5, 210 × 148.5
    stored.Record.pageHeight = 210;
    stored.Record.pageWidth = 148.5;
    stored.Record.topMargin = 12.5;
    stored.Record.cellWidth = 40.25;
    stored.Record.barcodeTop = 2.5;
    stored.Record.text1Left = 0.75;
    std::ofstream("Qubrin.cfg", std::ios::binary) << JobFileBytes(stored.Record, stored.Fonts);

    auto form = Open();
    form->show();
    for (const auto& [name, text] :
         {std::pair{"pageHeight", "210"}, std::pair{"pageWidth", "148,5"},
          std::pair{"topMargin", "12,5"}, std::pair{"cellWidth", "40,25"},
          std::pair{"vertical", "2,5"}, std::pair{"string1H", "0,75"}})
        EXPECT_EQ(Find<QLineEdit>(*form, name)->text(), text) << name;
    // Typed in the locale's way, gathered back with everything else unchanged.
    Find<QLineEdit>(*form, "cellHeight")->setText("27,75");
    Click(*form, "refresh");
    Click(*form, "BitBtn1");
    EXPECT_TRUE(user.errors.empty()) << user.errors.front().toStdString();
    stored.Record.cellHeight = 27.75;
    EXPECT_EQ(ReadBytes("Qubrin.cfg"), JobFileBytes(stored.Record, stored.Fonts));
}

} // namespace
