// The setup wizard run from the main window, its real widgets driven as a person would.
#include "TDimensionLine.h"
#include "TRepeatedShape.h"
#include "TSettingWizardForm.h"
#include "WindowTestSupport.h"

#include <QAbstractItemModel>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdlib>

namespace {

// Adds helpers that find a box by object name inside the given widget, which is the wizard dialog
// while it runs and the main window after it closes.
class Wizard : public WindowTest {
protected:
    static QString Text(const QWidget& w, const char* name) {
        return Find<QLineEdit>(w, name)->text();
    }
    // Clearing first makes the typed text replace the box's content; keyClicks sends each
    // character as a key event, so the edit's change handlers run as they do for a person.
    static void Type(const QWidget& w, const char* name, const QString& text) {
        auto* edit = Find<QLineEdit>(w, name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Hides the inherited Choose by text: setCurrentIndex alone emits currentIndexChanged but not
    // activated, which Qt emits only for a user's choice, so activated is emitted by hand.
    static void Choose(QWidget& w, const char* list, int index) {
        auto* combo = Find<QComboBox>(w, list);
        combo->setCurrentIndex(index);
        emit combo->activated(index); // as the person's choice
    }
};

TEST_F(Wizard, DefaultsGiveTheCellSizesAndCompleteCopiesBackAndPreviews) {
    auto window = Open();
    QString height, width, caption;
    // onModal runs inside the Click on settingButton, while the dialog is open; the values are
    // kept in locals because the dialog is gone when the checks below run.
    user.onModal = [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Setup Wizard");
        EXPECT_EQ(d.size(), QSize(696, 480));
        EXPECT_TRUE(Find<QWidget>(d, "paperSetting")->isVisibleTo(&d));
        EXPECT_FALSE(Find<QWidget>(d, "previousButton")->isVisibleTo(&d));
        EXPECT_TRUE(Find<QPlainTextEdit>(d, "help")->toPlainText().startsWith("This wizard helps"));
        Click(d, "nextButton");
        height = Text(d, "cellHeight");
        width = Text(d, "cellWidth");
        caption = Find<QPushButton>(d, "nextButton")->text();
        EXPECT_TRUE(Find<QWidget>(d, "cellSetting")->isVisibleTo(&d));
        EXPECT_TRUE(Find<QPlainTextEdit>(d, "help")->toPlainText().startsWith("A cell is shown"));
        Type(d, "horizontal", "7");
        Click(d, "nextButton"); // Complete
    };
    Click(*window, "settingButton");
    EXPECT_EQ(user.modalRuns, 1);
    // Two decimals from the wizard's computation: (297 - 30) / 10 = 26.70 and (210 - 20) / 3 =
    // 63.33, with the default margins summing to 30 vertically and 20 horizontally.
    EXPECT_EQ(height, "26.70");
    EXPECT_EQ(width, "63.33");
    EXPECT_EQ(caption, "Complete");
    // The window takes the wizard's text as it stands, so it shows "26.70" too.
    EXPECT_EQ(Text(*window, "cellHeight"), "26.70");
    EXPECT_EQ(Text(*window, "horizontal"), "7");
}

TEST_F(Wizard, CustomShowsThePreviousPaperAndCompletesAsCustom) {
    auto window = Open();
    QString first, afterA3;
    user.onModal = [&](QDialog& d) {
        // Index 8 is Custom, as the window's "Custom" after completing shows; choosing it leaves
        // the previous paper's sizes in the boxes and makes them editable.
        Choose(d, "pageSize", 8);
        first = Text(d, "pageHeight") + " x " + Text(d, "pageWidth");
        EXPECT_FALSE(Find<QLineEdit>(d, "pageHeight")->isReadOnly());
        // Index 0 is the paper whose 420 x 297 the boxes keep when Custom is chosen again.
        Choose(d, "pageSize", 0);
        EXPECT_TRUE(Find<QLineEdit>(d, "pageHeight")->isReadOnly());
        Choose(d, "pageSize", 8);
        afterA3 = Text(d, "pageHeight") + " x " + Text(d, "pageWidth");
        Type(d, "pageHeight", "100");
        Type(d, "pageWidth", "80");
        Type(d, "row", "2");
        Type(d, "col", "1");
        // The first Next moves to step two and computes the cells, the second is Complete.
        Click(d, "nextButton");
        Click(d, "nextButton");
    };
    Click(*window, "settingButton");
    EXPECT_EQ(first, "297 x 210");
    EXPECT_EQ(afterA3, "420 x 297");
    EXPECT_EQ(Find<QComboBox>(*window, "pageSize")->currentText(), "Custom");
    EXPECT_EQ(Text(*window, "pageHeight"), "100");
    // Same margins as the defaults: (100 - 30) / 2 = 35 and (80 - 20) / 1 = 60.
    EXPECT_EQ(Text(*window, "cellHeight"), "35");
    EXPECT_EQ(Text(*window, "cellWidth"), "60");
    // The boxes keep the read-only state they had: pageSizeChange did not run.
    EXPECT_TRUE(Find<QLineEdit>(*window, "pageHeight")->isReadOnly());
}

// The diagrams' dimension lines take their direction, label and arrow size from the window's
// Designer file by name; a name that the line does not know would be kept as a dynamic property
// and leave the line horizontal, unlabelled, with the default arrows.
TEST_F(Wizard, DiagramsShowTheDimensionLinesOfTheDesign) {
    auto window = Open();
    // Each entry gives a dimension line's expected orientation, label, arrow size and geometry in
    // its parent.
    user.onModal = [&](QDialog& d) {
        struct Line {
            const char* name;
            Qt::Orientation orientation;
            const char* label;
            int arrowSize;
            QRect place; // in its parent: the step's panel, the sheet or the cell
        } lines[] = {
            // The sheet, 217 x 337 at 72, 40: its height to its left, its width above it.
            {"sheetHeightLine", Qt::Vertical, "Height", 10, {44, 40, 22, 337}},
            {"sheetWidthLine", Qt::Horizontal, "Width", 10, {72, 12, 217, 22}},
            // The grid, 153 x 297 at 32, 24 in the sheet, and the margins around it.
            {"topMarginLine", Qt::Vertical, "", 5, {100, 0, 14, 24}},
            {"bottomMarginLine", Qt::Vertical, "", 5, {100, 321, 14, 16}},
            {"leftMarginLine", Qt::Horizontal, "", 5, {0, 150, 32, 14}},
            {"rightMarginLine", Qt::Horizontal, "", 5, {185, 150, 32, 14}},
            // The cell, 241 x 145 at 40, 120, and the picture at 48, 40 in it.
            {"cellWidthLine", Qt::Horizontal, "Width", 10, {40, 92, 241, 22}},
            {"cellHeightLine", Qt::Vertical, "Height", 10, {12, 120, 22, 145}},
            {"cellLeftMarginLine", Qt::Horizontal, "", 5, {0, 64, 48, 12}},
            {"cellTopMarginLine", Qt::Vertical, "", 5, {118, 0, 12, 40}},
        };
        // A missing line is already reported by Find; skipping it lets the remaining lines still
        // be checked.
        for (const Line& l : lines) {
            auto* line = Find<TDimensionLine>(d, l.name);
            if (!line) continue;
            EXPECT_EQ(line->Orientation(), l.orientation) << l.name;
            EXPECT_EQ(line->Label(), l.label) << l.name;
            EXPECT_EQ(line->ArrowSize(), l.arrowSize) << l.name;
            EXPECT_EQ(line->geometry(), l.place) << l.name;
        }
        // A property name that a widget class does not know becomes a dynamic property, so any
        // dynamic property left means a misspelt name in the design.
        for (const QWidget* w : d.findChildren<QWidget*>())
            EXPECT_TRUE(w->dynamicPropertyNames().isEmpty()) << w->objectName().toStdString();
    };
    Click(*window, "settingButton");
    EXPECT_EQ(user.modalRuns, 1);
}

TEST_F(Wizard, GridFollowsTheCountsAndALetterLeavesIt) {
    auto window = Open();
    std::pair<int, int> counts, afterSix, afterLetter;
    user.onModal = [&](QDialog& d) {
        // The dialog handed to onModal is the wizard itself; Grid exposes the diagram whose counts
        // follow the col and row boxes.
        auto* grid = static_cast<TSettingWizardForm&>(d).Grid();
        counts = {grid->HorCount(), grid->VerCount()};
        Type(d, "col", "6");
        afterSix = {grid->HorCount(), grid->VerCount()};
        // "6a" does not parse, so the diagram keeps the last valid count instead of resetting.
        Type(d, "col", "6a");
        afterLetter = {grid->HorCount(), grid->VerCount()};
        Type(d, "row", "0"); // the diagram copes with no rows
        // grab paints the dialog off-screen, so the diagram's drawing runs with zero rows.
        d.grab();
        Click(d, "cancelButton");
    };
    Click(*window, "settingButton");
    EXPECT_EQ(counts, std::make_pair(3, 10));
    EXPECT_EQ(afterSix, std::make_pair(6, 10));
    EXPECT_EQ(afterLetter, std::make_pair(6, 10));
    // Cancel copies nothing back, so the window keeps its own 3 columns.
    EXPECT_EQ(Text(*window, "col"), "3"); // cancelled: nothing came back
}

TEST_F(Wizard, NextPreviousAndNextAgainRecomputeAndCancelChangesNothing) {
    auto window = Open();
    QString recomputed;
    user.onModal = [&](QDialog& d) {
        Click(d, "nextButton");
        // This typed width must not survive: Next after Previous computes the cells again from
        // step one.
        Type(d, "cellWidth", "99");
        Click(d, "previousButton");
        EXPECT_EQ(Find<QPushButton>(d, "nextButton")->text(), "&Next");
        Type(d, "row", "5");
        Click(d, "nextButton");
        recomputed = Text(d, "cellHeight") + " x " + Text(d, "cellWidth");
        Click(d, "cancelButton");
    };
    Click(*window, "settingButton");
    // 53.40 is (297 - 30) / 5 with the five rows typed on step one; the width stays (210 - 20) /
    // 3.
    EXPECT_EQ(recomputed, "53.40 x 63.33");
    // The window keeps its own "27", which the wizard also shows on opening, because the run was
    // cancelled.
    EXPECT_EQ(Text(*window, "cellHeight"), "27");
    EXPECT_EQ(Text(*window, "row"), "10");
}

TEST_F(Wizard, StepOneErrorsStayOnStepOne) {
    auto window = Open();
    user.onModal = [&](QDialog& d) {
        // Zero rows makes the cell height a division by zero; the error goes through user.Error
        // and the wizard stays on step one with the cell height unchanged.
        Type(d, "row", "0");
        Click(d, "nextButton");
        EXPECT_TRUE(Find<QWidget>(d, "paperSetting")->isVisibleTo(&d));
        EXPECT_EQ(Text(d, "cellHeight"), "27");
        Type(d, "row", "10");
        Type(d, "topMargin", "x");
        Click(d, "nextButton");
        Click(d, "cancelButton");
    };
    Click(*window, "settingButton");
    // Both messages arrive in order, each through the same Error path; the second comes from the
    // margin that does not parse.
    EXPECT_EQ(user.errors, (std::vector<QString>{"Floating point division by zero.",
                                                 "'x' is not a valid floating point value."}));
}

// The installed label-product database, whatever the user's own folders hold.
class WizardProducts : public Wizard {
protected:
    // The product path is set after the base SetUp and removed before the base TearDown, so the
    // scratch directory and settings frame it; overwrite 1 replaces any value already in the
    // environment.
    void SetUp() override {
        Wizard::SetUp();
        setenv("QUBRIN_PRODUCTS_DIR", "/usr/share/libglabels-3.0/templates", 1);
    }
    void TearDown() override {
        unsetenv("QUBRIN_PRODUCTS_DIR");
        Wizard::TearDown();
    }
    // Where a widget lies in the wizard's window.
    static QRect InWindow(const QWidget& d, const char* name) {
        // Mapping each widget's origin to the dialog puts widgets under different parents into one
        // coordinate system, so their rectangles can be compared.
        const QWidget* w = Find<QWidget>(d, name);
        return QRect(w->mapTo(&d, QPoint(0, 0)), w->size());
    }
};

TEST_F(WizardProducts, TypingAProductFillsStepOneAndTheUserStillChangesIt) {
    auto window = Open();
    QString note;
    std::vector<QString> listed;
    user.onModal = [&](QDialog& d) {
        // The box and its note lie in free space, clear of the wizard's other controls.
        for (const char* name : {"product", "productNote"})
            for (const char* other : {"help", "paperSetting", "paperDraw", "previousButton",
                                      "nextButton", "cancelButton"})
                EXPECT_FALSE(InWindow(d, name).intersects(InWindow(d, other))) << name << other;
        EXPECT_TRUE(d.rect().contains(InWindow(d, "product")));

        // The list follows what is typed, the best first.
        auto* box = Find<QLineEdit>(d, "product");
        // Typing fills the completer's model; its rows are read back in order, so the first row is
        // the best match.
        QTest::keyClicks(box, "avery 5160");
        const QAbstractItemModel* items = box->completer()->model();
        for (int r = 0; r < items->rowCount(); ++r)
            listed.push_back(items->index(r, 0).data().toString());

        // Enter chooses, and does not press "&Next".
        Type(d, "product", "l7160");
        // Return picks the completion and fills step one; the dialog staying on paperSetting shows
        // it was not taken as a press on Next.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(Find<QWidget>(d, "paperSetting")->isVisibleTo(&d));
        note = Find<QLabel>(d, "productNote")->text();
        EXPECT_EQ(box->text(), "Avery L7160");
        EXPECT_EQ(Find<QComboBox>(d, "pageSize")->currentText(), "A4");
        EXPECT_EQ(Text(d, "topMargin"), "15.487");
        EXPECT_EQ(Text(d, "leftMargin"), "7.479");
        EXPECT_EQ(Text(d, "col"), "3");
        EXPECT_EQ(Text(d, "row"), "7");
        auto* grid = static_cast<TSettingWizardForm&>(d).Grid();
        EXPECT_EQ(std::make_pair(grid->HorCount(), grid->VerCount()), std::make_pair(3, 7));

        // A change after the product was chosen must survive into the computation, as the window's
        // cell width checks.
        Type(d, "leftMargin", "8");
        Click(d, "nextButton");
        // The product box belongs to step one and is hidden once step two is shown.
        EXPECT_FALSE(Find<QWidget>(d, "product")->isVisibleTo(&d)); // step 1 only
        Click(d, "nextButton");                                     // Complete
    };
    Click(*window, "settingButton");
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front(), "Avery 5160: US-Letter, 3 x 10, Address Labels");
    EXPECT_EQ(note, "Avery L7160: A4, 3 x 7 cells of 66.04 x 38.1 mm.");
    // The top margin comes from the product, untouched by the user, while the left margin is the
    // user's 8.
    EXPECT_EQ(Text(*window, "topMargin"), "15.487");
    EXPECT_EQ(Text(*window, "leftMargin"), "8");
    EXPECT_EQ(Text(*window, "row"), "7");
    EXPECT_EQ(Text(*window, "cellHeight"), "38.10"); // (297 - 15.487 - 14.813) / 7
    EXPECT_EQ(Text(*window, "cellWidth"), "65.87");  // (210 - 8 - 4.401) / 3, the user's left
}

} // namespace
