#pragma once
// The print history: the ledger's runs (time, printer, first to last value, labels, pages,
// state), and a run or a range of its values printed again on a chosen printer as a reprint.
#include "LedgerTypes.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QTableWidget;

class THistoryDialog : public QDialog {
    Q_OBJECT
public:
    // What the Reprint button asks for: the run, its first and last value (Windows-1252) and the
    // printer list's entry by name.
    struct TReprintAsked {
        TRunId Run = 0;
        std::string From, To, Printer;
    };
    using TReprint = std::function<void(const TReprintAsked&)>;

    THistoryDialog(const std::vector<TRunSummary>& runs, const std::vector<std::string>& printers,
                   const std::string& printer, TReprint reprint, QWidget* parent = nullptr);

private:
    void RunChosen();
    void ReprintClick();

    std::vector<TRunSummary> runs_;
    TReprint reprint_;
    QTableWidget* table_;
    QLineEdit* from_;
    QLineEdit* to_;
    QComboBox* printer_;
};
