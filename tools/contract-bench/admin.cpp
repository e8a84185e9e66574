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
class Browsing {
public:
    explicit Browsing(int contracts) : session_(sampleOffice(contracts))
    {
        if (!session_.openOffice())
            throw std::runtime_error("the sample office cannot be opened");
        session_.db().query("SELECT ctl_no FROM contract WHERE ctl_no IN (SELECT ctl_no FROM payhist)", {},
                            [&](const Cursor& row) { numbers_.push_back(row.get<QString>(0)); });
        std::mt19937 random(5);
        std::ranges::shuffle(numbers_, random);
        numbers_.resize(std::min<size_t>(numbers_.size(), 100));
        grid_.resize(1200, 600);
        for (size_t number = 0; number < numbers_.size(); ++number)
            (void)next(); // warm the cache
    }

    [[nodiscard]] qint64 lines() { return session_.db().count(tables::payhist); }

    /// Milliseconds that browsing to the next contract takes.
    double next()
    {
        const QString& number = numbers_[next_++ % numbers_.size()];
        return timed(1, [&] { browse(number); });
    }

    [[nodiscard]] int size() const { return int(numbers_.size()); }

private:
    void browse(const QString& number)
    {
        const Pager<PaymentLine> pager(session_.db(), tables::payhist, "contract", {}, true);
        grid_.showFirstPage(pager);
        grid_.showPageFrom(pager, Value(number));
        if (!grid_.current() || grid_.current()->ctl_no != number)
            throw std::runtime_error("the browser did not find contract " + number.toStdString());
    }

    Session session_;
    std::vector<QString> numbers_;
    size_t next_ = 0;
    Grid<PaymentLine> grid_{{GridColumn<PaymentLine>::editing("Ctl_no", &PaymentLine::ctl_no),
                             GridColumn<PaymentLine>::editing("Pmnt", &PaymentLine::pmnt),
                             GridColumn<PaymentLine>::editing("Tot_rcvd", &PaymentLine::tot_rcvd)}};
};

std::vector<double> browsingAtScale()
{
    Browsing small(200);
    Browsing large(20'000);
    std::cout << "  payment lines: " << large.lines() << " and " << small.lines() << '\n';
    return byTurns(
        "the first page and a contract found, among 20,000 contracts", [&] { return large.next(); }, "among 200",
        [&] { return small.next(); }, pairsOfTurns, std::max(large.size(), small.size()));
}

} // namespace

std::vector<Measure> adminMeasures()
{
    return {{"payment_browser_find_500k_vs_5k", 1.5, browsingAtScale}};
}

} // namespace velkor::bench
