// Contract entry's speed: a search of the unpaid-tax serial list of 100,000 rows against one plain read of the file,
// whose pairs are taken in the reports' rounds.

#include "bench.h"

#include "entry/unpaid_taxes.h"
#include "store/dbf_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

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

} // namespace

Turns unpaidSearchTurns()
{
    const QString folder = unpaidFiles();
    const auto read = [folder] {
        DbfReader reader(folder + "/unpaid.dbf");
        const int places = int(reader.columns().size());
        while (reader.next()) {
            for (int place = 0; place < places; ++place)
                (void)reader.value(place);
        }
    };
    const auto search = [files = UnpaidTaxFiles(folder)] {
        const auto list = files.serialList();
        if (searchSerialList(list, "OWNER050000", true).found == list.size())
            throw std::runtime_error("the search of the unpaid-tax list found nothing");
    };
    return {"reading and searching",
            [search] { return timed(1, search); },
            "a plain read",
            [read] { return timed(1, read); },
            3,
            Side::fastest};
}

} // namespace velkor::bench
