// A station of the ledger tests, in a process of its own: it opens a ledger and, once told "go"
// on its standard input (so that several start at the same moment), reserves runs.
//
//   ledger_test_helper hold LOCATION PREFIX FIRST COUNT
//       reserves a run and prints "reserved RUN", then waits to be killed
//   ledger_test_helper race LOCATION PREFIX FIRST COUNT
//       reserves a run; prints "won RUN" or "refused MESSAGE"
//   ledger_test_helper series LOCATION PREFIX RESERVATIONS COUNT FAIL_AT
//       reserves RESERVATIONS runs of COUNT values from the series PREFIX (Code 128, Length 4,
//       Increment 1) and marks them printed, but the FAIL_AT-th (1-based, 0 none) failed; prints
//       "run RUN FROM NEXT STATE" for each
#include "Ledger.h"
#include "LedgerRequests.h"

#include <QCoreApplication>

#include <iostream>
#include <string>
#include <thread>

namespace {

void WaitForGo() {
    std::string line;
    std::getline(std::cin, line);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 6) {
        std::cerr << "usage: ledger_test_helper hold|race|series LOCATION PREFIX ...\n";
        return 2;
    }
    const std::string command = argv[1];
    const std::string prefix = argv[3];
    try {
        TLedger ledger(argv[2]);
        std::cout << "open" << std::endl;
        if (command == "hold" || command == "race") {
            const TRunRequest request = CountingRun(prefix, std::stoi(argv[4]), std::stoi(argv[5]));
            if (command == "race") WaitForGo();
            try {
                const TRunId run = ledger.ReserveRun(request);
                std::cout << (command == "hold" ? "reserved " : "won ") << run << std::endl;
            } catch (const EValuesTaken& taken) {
                std::cout << "refused " << taken.what() << std::endl;
                return 0;
            }
            if (command == "hold")
                for (;;)
                    std::this_thread::sleep_for(std::chrono::seconds(1));
            return 0;
        }
        if (command == "series" && argc >= 7) {
            const int reservations = std::stoi(argv[4]);
            const int count = std::stoi(argv[5]);
            const int failAt = std::stoi(argv[6]);
            TRunRequest request = CountingRun(prefix, 1, 0);
            WaitForGo();
            for (int i = 1; i <= reservations; ++i) {
                const TSeriesReservation taken =
                    ledger.ReserveSeriesRun(request, {prefix, 1}, CountingMaker(count));
                if (i == failAt)
                    ledger.MarkFailed(taken.Run, "the printer is out of paper");
                else
                    ledger.MarkPrinted(taken.Run, 2);
                std::cout << "run " << taken.Run << ' ' << taken.From.Counter << ' '
                          << taken.Taken.Next.Counter << ' ' << (i == failAt ? "failed" : "printed")
                          << std::endl;
            }
            return 0;
        }
    } catch (const std::exception& error) {
        std::cout << "error " << error.what() << std::endl;
        return 1;
    }
    std::cerr << "ledger_test_helper: unknown command " << command << '\n';
    return 2;
}
