// The main window's widgets bound to the job's model of its controls: which widget shows which
// value, and the two directions of the binding.
#include "TBarCodeForm.h"

#include "Ansi.h"
#include "WidgetFonts.h"
#include "ui_TBarCodeForm.h"

#include <QSignalBlocker>

// Fills the four binding lists that ControlsFromWidgets and WidgetsFromControls walk; until this
// has run both of them do nothing, because every vector is still empty.
void TBarCodeForm::BindControls() {
    const Ui::TBarCodeForm& w = *widgets_;
    TJobControls& c = job_.Controls;
    // The four boxes whose text is shown in the font it is printed in carry their own font.
    edits_ = {
        {w.barcodeText, &c.barcodeText, true},
        {w.value, &c.value, false},
        {w.increment, &c.increment, false},
        {w.length, &c.length, false},
        {w.barHeight, &c.barHeight, false},
        {w.horizontal, &c.horizontal, false},
        {w.vertical, &c.vertical, false},
        {w.string1, &c.string1, true},
        {w.string1H, &c.string1H, false},
        {w.string1V, &c.string1V, false},
        {w.string2, &c.string2, true},
        {w.string2H, &c.string2H, false},
        {w.string2V, &c.string2V, false},
        {w.string3, &c.string3, true},
        {w.string3H, &c.string3H, false},
        {w.string3V, &c.string3V, false},
        {w.pageHeight, &c.pageHeight, false},
        {w.pageWidth, &c.pageWidth, false},
        {w.pageNo, &c.pageNo, false},
        {w.topMargin, &c.topMargin, false},
        {w.leftMargin, &c.leftMargin, false},
        {w.rightMargin, &c.rightMargin, false},
        {w.bottomMargin, &c.bottomMargin, false},
        {w.cellHeight, &c.cellHeight, false},
        {w.cellWidth, &c.cellWidth, false},
        {w.col, &c.col, false},
        {w.row, &c.row, false},
        {w.startLabel, &c.startLabel, false},
    };
    // Lists carry their items in the model, so WidgetsFromControls can refill a combo box as well
    // as select in it.
    lists_ = {
        {w.codeFormat, &c.codeFormat},
        {w.pageSize, &c.pageSize},
        {w.printer, &c.printer},
    };
    checks_ = {
        {w.displayText, &c.displayText},
        {w.printBarcode, &c.printBarcode},
        {w.printString, &c.printString},
    };
    // Each spinner steps a box that is also in edits_, so the box's text and the spinner's
    // position travel as two separate values in each direction.
    spinners_ = {
        {w.lenUpDown, w.length, &c.lenUpDown},
        {w.heightUpDown, w.barHeight, &c.heightUpDown},
        // The label of the first page at which the next print run begins; its range follows
        // the sheet's cells.
        {w.startUpDown, w.startLabel, &c.startUpDown},
    };
    // The range goes in before the position, the same order WidgetsFromControls uses, so the
    // widget starts with the model's bounds and position.
    for (const SpinnerBinding& s : spinners_) {
        s.widget->SetAssociate(s.box);
        s.widget->SetRange(s.model->Min, s.model->Max);
        s.widget->SetPosition(s.model->Position);
    }
}

// Copies every widget's current value into the model, with edit text converted to the job's byte
// strings and list choices passed through SetItemIndex rather than stored directly; spinners come
// last, after their boxes' text.
void TBarCodeForm::ControlsFromWidgets() {
    for (const EditBinding& e : edits_)
        e.model->Text = QStringToAnsi(e.widget->text());
    for (const ListBinding& l : lists_)
        l.model->SetItemIndex(l.widget->currentIndex());
    for (const CheckBinding& c : checks_)
        c.model->Checked = c.widget->isChecked();
    for (const SpinnerBinding& s : spinners_)
        s.model->Position = s.widget->Position();
}

void TBarCodeForm::WidgetsFromControls() {
    for (const EditBinding& e : edits_) {
        const QString text = AnsiToQString(e.model->Text);
        // setText moves the cursor to the end and clears the box's undo history, so it is skipped
        // when the model's text already matches.
        if (e.widget->text() != text) e.widget->setText(text);
        e.widget->setReadOnly(e.model->ReadOnly);
        // Every box gets the model's background colour; only the four own-font boxes also take the
        // model's font and text colour, and the others keep their palette's text colour.
        QPalette palette = e.widget->palette();
        palette.setColor(QPalette::Base, ToQColor(e.model->Color));
        if (e.ownFont) {
            e.widget->setFont(WidgetFont(e.model->Font));
            palette.setColor(QPalette::Text, ToQColor(e.model->Font.Color));
        }
        e.widget->setPalette(palette);
    }
    for (const ListBinding& l : lists_) {
        // The blocker lasts for this list's pass, so the clearing, refilling and index change
        // below emit no signals from the combo box.
        const QSignalBlocker block(l.widget);
        QStringList items;
        for (const std::string& item : l.model->Items)
            items.append(AnsiToQString(item));
        // Items are compared one by one and the list is rebuilt only on a difference; for example,
        // three identical items leave the list as it is and only the selection is set.
        bool same = l.widget->count() == items.size();
        for (int i = 0; same && i < items.size(); ++i)
            same = l.widget->itemText(i) == items[i];
        if (!same) {
            l.widget->clear();
            l.widget->addItems(items);
        }
        l.widget->setCurrentIndex(l.model->ItemIndex);
    }
    // Set when at least one box had to change, so the Display Text rule runs at most once per pass
    // and not at all when nothing changed.
    bool checksChanged = false;
    for (const CheckBinding& c : checks_) {
        if (c.widget->isChecked() == c.model->Checked) continue;
        // Blocked so the code-made change does not look like a click; the rule is applied once,
        // after the loop, instead.
        const QSignalBlocker block(c.widget);
        c.widget->setChecked(c.model->Checked);
        checksChanged = true;
    }
    // The range is set again on every pass because the model may have changed it; for example, the
    // start label's range follows the sheet's cells.
    for (const SpinnerBinding& s : spinners_) {
        s.widget->SetRange(s.model->Min, s.model->Max);
        s.widget->SetPosition(s.model->Position);
    }
    // A change of the check boxes made by code applies the Display Text rule, as a click does.
    if (checksChanged) job_.displayTextClick();
}
