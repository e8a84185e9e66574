// Contract entry's speed: a search of the unpaid-tax serial list of 100,000 rows against one plain read of the file.

#include "bench.h"

#include "entry/unpaid_taxes.h"
#include "store/dbf_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <iostream>

namespace velkor::bench {
namespace {

constexpr int rows = 100'000;

/// Unpaid-tax files with that many more rows, written once by the sample's script and kept under build/bench.
QString unpaidFiles()
{
    const QString bin = QCoreApplication::applicationDirPath();
    const QString folder = QDir(bin).absoluteFilePath(QString("../bench/unpaid-%1").arg(rows));
    if (!QFile::exists(folder + "/unpaid.dbf")) {
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.start("/usr/bin/python3",
                     {QDir(bin).absoluteFilePath("../../tools/sample/unpaid_files.py"), folder, QString::number(rows)});
        if (!script.waitForFinished(900'000) || script.exitCode() != 0)
            throw std::runtime_error("the unpaid-tax files could not be written");
    }
    return folder;
}

std::vector<double> searchAgainstRead()
{
    const QString folder = unpaidFiles();
    const auto read = [&] {
        DbfReader reader(folder + "/unpaid.dbf");
        const int places = int(reader.columns().size());
        while (reader.next()) {
            for (int place = 0; place < places; ++place)
                (void)reader.value(place);
        }
    };
    const UnpaidTaxFiles files(folder);
    size_t found = 0;
    const auto search = [&] {
        const auto list = files.serialList();
        found = searchSerialList(list, "OWNER050000", true).found;
    };
    auto ratios = byTurns(
        "reading and searching", [&] { return timed(1, search); }, "a plain read", [&] { return timed(1, read); },
        3 * pairsOfTurns, 3);
    std::cout << "  found at " << found << '\n';
    return ratios;
}

} // namespace

std::vector<Measure> entryMeasures()
{
    return {{"unpaid_search_100000_vs_read", 3.0, searchAgainstRead}};
}

} // namespace velkor::bench
