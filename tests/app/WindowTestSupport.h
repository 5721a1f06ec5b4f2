#pragma once
// A user who answers the window's dialogs from a script, and a scratch working directory per
// test (the window reads and writes Qubrin.cfg in the working directory).
#include "TBarCodeForm.h"
#include "UserInteraction.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const TFont& font, std::ostream* os) {
    *os << '"' << font.Name << "\", height " << font.Height << ", style " << int(font.Style)
        << ", charset " << int(font.Charset) << ", colour " << font.Color;
}

struct ScriptedUser : IUserInteraction {
    QSize screen{1024, 768};
    std::vector<QString> information, errors;
    // Answers in the order the dialogs come; a dialog without an answer left is cancelled.
    // The font dialog is Qt's own: an answer picks its font there and presses OK, KeepFont
    // presses OK on what the dialog shows. fontsOffered: what each font dialog showed on opening.
    std::deque<std::optional<QFont>> fontAnswers;
    static inline const std::optional<QFont> KeepFont = std::nullopt;
    std::vector<QFont> fontsOffered;
    std::deque<QString> fileAnswers;
    std::vector<TSaveFileRequest> fileRequests;
    // The files given to the desktop, and whether it has an opener for them.
    std::vector<QString> opened;
    bool desktopOpens = true;

    QSize ScreenSize() override { return screen; }
    std::function<void()> onInformation; // what the test looks at while the box is shown
    void Information(QWidget*, const QString& text) override {
        information.push_back(text);
        if (onInformation) onInformation();
    }
    void Error(QWidget*, const QString& text) override { errors.push_back(text); }
    // The questions asked, and the answers in their order; a question without an answer left
    // is answered No.
    std::vector<QString> questions;
    std::deque<bool> questionAnswers;
    bool Question(QWidget*, const QString& text) override {
        questions.push_back(text);
        if (questionAnswers.empty()) return false;
        const bool answer = questionAnswers.front();
        questionAnswers.pop_front();
        return answer;
    }
    QString SaveFileName(QWidget*, const TSaveFileRequest& request) override {
        fileRequests.push_back(request);
        if (fileAnswers.empty()) return QString();
        const QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    bool OpenWithDesktop(const QString& file) override {
        opened.push_back(file);
        return desktopOpens;
    }
    // What the person does in a modal window: the test acts on its real widgets. Without a
    // script the window is closed at once.
    std::function<void(QDialog&)> onModal;
    int modalRuns = 0;
    void RunModal(QDialog& dialog) override {
        ++modalRuns;
        if (auto* fonts = qobject_cast<QFontDialog*>(&dialog))
            AnswerFontDialog(*fonts);
        else if (onModal)
            onModal(dialog);
        if (dialog.result() == 0 && dialog.isVisible()) dialog.reject();
    }
    void AnswerFontDialog(QFontDialog& dialog) {
        fontsOffered.push_back(dialog.currentFont());
        if (fontAnswers.empty()) return;
        const std::optional<QFont> answer = fontAnswers.front();
        fontAnswers.pop_front();
        if (answer) dialog.setCurrentFont(*answer);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    // The print runs' progress as the window reports it; the user cancels when cancelAtPage
    // pages are composed (0: never).
    std::vector<std::pair<int, int>> progress;
    int cancelAtPage = 0, progressEnds = 0;
    std::function<void(int pagesDone)> onProgress; // what the test looks at meanwhile
    bool PrintProgress(QWidget*, int pagesDone, int pages) override {
        progress.push_back({pagesDone, pages});
        if (onProgress) onProgress(pagesDone);
        return pagesDone != cancelAtPage;
    }
    void EndPrintProgress() override { ++progressEnds; }
};

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(scratch.path()));
        // The printer that the user chose last is each test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }

    // The window as the program starts it, with no installed help unless a test gives one.
    std::unique_ptr<TBarCodeForm> Open(const QString& installedHelp = QString()) {
        return std::make_unique<TBarCodeForm>(user, installedHelp);
    }

    QString InScratch(const QString& name) const { return QDir(scratch.path()).filePath(name); }

    template <class T> static T* Find(const QWidget& window, const char* name) {
        T* widget = window.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    static void Click(const QWidget& window, const char* button) {
        if (auto* b = Find<QAbstractButton>(window, button)) QTest::mouseClick(b, Qt::LeftButton);
    }

    // Picks an entry from a fixed list the way a user does: opens it and clicks the entry.
    static void Choose(const QWidget& window, const char* list, const QString& entry) {
        auto* combo = Find<QComboBox>(window, list);
        if (!combo) return;
        // Opening the list reads the printers again, and tests running at the same time add and
        // remove theirs: the entry is looked up in the list as it is shown, and kept in sight.
        combo->showPopup();
        const int index = combo->findText(entry);
        if (index < 0) combo->hidePopup();
        ASSERT_GE(index, 0) << entry.toStdString();
        QAbstractItemView* view = combo->view();
        const QModelIndex item = view->model()->index(index, 0);
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        combo->hidePopup();
        ASSERT_EQ(combo->currentText(), entry) << "the click chose another entry";
    }

    ScriptedUser user;
    QTemporaryDir scratch;
    QString previous;
};
