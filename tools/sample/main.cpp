/*
 * Reads the command line into sample::Options, leaves the whole job to sample::makeOffice() and
 * prints how much was made. The exit status tells the outcome: 0 for success, 2 for arguments that
 * cannot be used, 1 when making the office throws.
 */
#include "sample/sample.h"

#include "base/error.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <iostream>

using namespace velkor;

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Installs a start folder with a sample office, current as of today.");
    parser.addHelpOption();
    parser.addPositionalArgument("DIR", "The start folder to make.");
    parser.addOptions({{"county", "The customer.", "TEXT", "LARKMOOR COUNTY"},
                       {"contracts", "How many contracts.", "N", "200"},
                       {"seed", "Seeds the made-up figures.", "S", "1"},
                       {"today", "The office is current as of this day (YYYY-MM-DD).", "DATE"}});
    parser.process(application);
    // showHelp() ends the process with status 2 and does not return, so positionalArguments()[0]
    // below exists.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    sample::Options options{.startFolder = parser.positionalArguments()[0],
                            .county = parser.value("county"),
                            .contracts = parser.value("contracts").toInt(),
                            .seed = parser.value("seed").toUInt()};
    if (parser.isSet("today"))
        options.today = QDate::fromString(parser.value("today"), Qt::ISODate);
    // Text that is no real ISO day, such as 2026-02-30, gives an invalid QDate and stops here,
    // before anything is installed. Zero contracts are accepted.
    if (options.contracts < 0 || !options.today.isValid()) {
        std::cerr << "The number of contracts and the day must be sensible.\n";
        return 2;
    }
    try {
        const sample::Made made = sample::makeOffice(options);
        std::cout << made.contracts << " contracts with " << made.lines << " payment lines\n";
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    return 0;
}
