// The administration's speed: the payment browser over a county's payment history against a small one's.

#include "bench.h"

#include "forms/grid.h"
#include "shell/session.h"
#include "store/contract_tables.h"

#include <iostream>
#include <random>

namespace velkor::bench {
namespace {

/// What the payment browser does when it opens and a contract number is typed into its find box: the first page of
/// every line in contract order, then the page at the contract.
double browsingTime(int contracts)
{
    Session session(sampleOffice(contracts));
    if (!session.openOffice())
        throw std::runtime_error("the sample office cannot be opened");
    Database& db = session.db();
    std::vector<QString> numbers;
    db.query("SELECT ctl_no FROM contract WHERE ctl_no IN (SELECT ctl_no FROM payhist)", {},
             [&](const Cursor& row) { numbers.push_back(row.get<QString>(0)); });
    std::mt19937 random(5);
    std::ranges::shuffle(numbers, random);
    numbers.resize(std::min<size_t>(numbers.size(), 100));
    qint64 lines = db.count(tables::payhist);
    Grid<PaymentLine> grid({GridColumn<PaymentLine>::editing("Ctl_no", &PaymentLine::ctl_no),
                            GridColumn<PaymentLine>::editing("Pmnt", &PaymentLine::pmnt),
                            GridColumn<PaymentLine>::editing("Tot_rcvd", &PaymentLine::tot_rcvd)});
    grid.resize(1200, 600);
    const auto browse = [&](const QString& number) {
        const Pager<PaymentLine> pager(db, tables::payhist, "contract", {}, true);
        grid.showFirstPage(pager);
        grid.showPageFrom(pager, Value(number));
        if (!grid.current() || grid.current()->ctl_no != number)
            throw std::runtime_error("the browser did not find contract " + number.toStdString());
    };
    for (const QString& number : numbers)
        browse(number);
    std::vector<double> times;
    times.reserve(numbers.size());
    for (const QString& number : numbers)
        times.push_back(timed(1, [&] { browse(number); }));
    std::cout << "  " << lines << " payment lines: " << median(times) << " ms\n";
    return median(times);
}

double browsingAtScale()
{
    const double small = browsingTime(200);
    const double large = browsingTime(20'000);
    return large / small;
}

} // namespace

std::vector<Measure> adminMeasures()
{
    return {{"payment_browser_find_500k_vs_5k", 1.5, browsingAtScale}};
}

} // namespace velkor::bench
