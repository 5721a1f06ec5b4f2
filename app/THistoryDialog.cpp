/*
 * Shows the ledger's runs as a read-only table with one row each, above a form for the range and
 * the printer of a reprint. Choosing a row fills From and To with that run's first and last
 * values. The Reprint button passes the chosen run, the two typed values and the printer's name to
 * the reprint callback. The dialog prints nothing itself, and it keeps its own copy of the runs,
 * which the rows index.
 */
#include "THistoryDialog.h"

#include "Ansi.h"
#include "RunHistory.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

THistoryDialog::THistoryDialog(const std::vector<TRunSummary>& runs,
                               const std::vector<std::string>& printers, const std::string& printer,
                               TReprint reprint, QWidget* parent)
    : QDialog(parent), runs_(runs), reprint_(std::move(reprint)) {
    setObjectName("historyDialog");
    setWindowTitle("Print History");
    table_ = new QTableWidget(int(runs_.size()), 7, this);
    table_->setObjectName("runs");
    table_->setHorizontalHeaderLabels(
        {"Run", "Time", "Printer or file", "Values", "Labels", "Pages", "State"});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < int(runs_.size()); ++row) {
        const TRunSummary& run = runs_[std::size_t(row)];
        // A run of kind Reprint shows its state with " (reprint)" added, for example "Printed
        // (reprint)".
        const std::string state = run.Kind == TRunKind::Reprint
                                      ? std::string(RunStateName(run.State)) + " (reprint)"
                                      : RunStateName(run.State);
        // Kept in the order of the header labels; the loop below fills exactly these seven
        // columns.
        const QString cells[] = {QString::number(run.Id),
                                 QString::fromStdString(RunTime(run)),
                                 QString::fromStdString(RunTarget(run)),
                                 AnsiToQString(RunValues(run)),
                                 QString::number(run.Labels),
                                 QString::number(run.Pages),
                                 QString::fromStdString(state)};
        for (int column = 0; column < 7; ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);

    from_ = new QLineEdit(this);
    from_->setObjectName("from");
    to_ = new QLineEdit(this);
    to_->setObjectName("to");
    printer_ = new QComboBox(this);
    printer_->setObjectName("reprintPrinter");
    for (const std::string& name : printers)
        printer_->addItem(QString::fromStdString(name));
    // Picks the entry with the name given; a name that is not in the list leaves the box's first
    // entry chosen.
    printer_->setCurrentText(QString::fromStdString(printer));
    auto* form = new QFormLayout;
    form->addRow("From value:", from_);
    form->addRow("To value:", to_);
    form->addRow("Printer:", printer_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* reprintButton = buttons->addButton("&Reprint", QDialogButtonBox::ActionRole);
    reprintButton->setObjectName("reprint");
    // Close, Escape and the title bar's button all end the dialog through rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(reprintButton, &QPushButton::clicked, this, [this] { ReprintClick(); });
    // Connected before selectRow at the end, so that the first row's values are already in the
    // boxes when the dialog opens.
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { RunChosen(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(760, 420);
    // With no runs, no row is current, so the boxes stay empty and Reprint does nothing.
    if (!runs_.empty()) table_->selectRow(0);
}

// A run chosen: its whole range, which the user may narrow.
void THistoryDialog::RunChosen() {
    const int row = table_->currentRow();
    // currentRow is -1 while no row is chosen.
    if (row < 0 || row >= int(runs_.size())) return;
    from_->setText(AnsiToQString(runs_[std::size_t(row)].FirstValue));
    to_->setText(AnsiToQString(runs_[std::size_t(row)].LastValue));
}

void THistoryDialog::ReprintClick() {
    const int row = table_->currentRow();
    if (row < 0 || row >= int(runs_.size())) return;
    // The values typed are passed as they stand, with no check that they lie in the run. For
    // example, a run 12 that reprinted run 5 asks for run 5.
    const TRunSummary& run = runs_[std::size_t(row)];
    // A reprint's labels are its original run's.
    reprint_({run.Original.value_or(run.Id), QStringToAnsi(from_->text()),
              QStringToAnsi(to_->text()), printer_->currentText().toStdString()});
}
