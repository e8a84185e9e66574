// The counter's speed: opening the contract pick list, and going from a typed contract number to the payment screen
// painted, each in a large office against a small one. The pick list reads a page of the order it shows, and the
// payment screen reads only the contract in hand, so both should take as long among 20,000 contracts as among 200.

#include "bench.h"

#include "forms/main_window.h"
#include "forms/screen.h"
#include "forms/theme.h"
#include "payments/screens/rapid_payment_screen.h"
#include "review/screens/find_contract_screen.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTimer>

#include <iostream>
#include <random>

namespace velkor::bench {
namespace {

constexpr int sampled = 60;

/// The person, as far as the bench needs one: it closes each screen once its first paint has ended.
class ClosesWhenPainted : public Outside, public QObject {
public:
    void waitFor(Screen& screen) override
    {
        painted_ = false;
        screen.installEventFilter(this);
        while (!painted_)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        screen.removeEventFilter(this);
        screen.finish();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { painted_ = true; });
        return false;
    }

private:
    bool painted_ = false;
};

/// A main window of an office's size, over a copy of a sample office.
struct Counter {
    explicit Counter(int contracts) : office(sampleOffice(contracts)), window(outside)
    {
        theme::apply(*qApp);
        window.resize(1280, 720);
        window.show();
        office.session().date_paid_var = office.session().clock.today();
    }

    [[nodiscard]] Desk desk() { return {office.session(), window}; }

    /// Some contracts that payment entry offers and that have payments, the same ones on every run.
    [[nodiscard]] std::vector<Contract> someContracts()
    {
        std::vector<Contract> found = office.session().db().all(
            tables::contract, contractsOffered(ContractLoopUse::RapidPayment)
                                  && Where{"execution_ IS NOT NULL AND EXISTS (SELECT 1 FROM payhist h WHERE "
                                           "h.ctl_no = contract.ctl_no)",
                                           {}});
        std::mt19937 random(5);
        std::ranges::shuffle(found, random);
        found.resize(std::min<size_t>(found.size(), sampled));
        if (found.empty())
            throw std::runtime_error("the sample office has no contract to take payments for");
        return found;
    }

    OfficeCopy office;
    ClosesWhenPainted outside;
    MainWindow window;
};

/// Opening the pick list at an owner's name and painting it, for some owners in turn.
class PickList {
public:
    explicit PickList(int contracts)
        : counter_(contracts), search_(counter_.office.session().db(), contractsOffered(ContractLoopUse::RapidPayment)),
          owners_(counter_.someContracts())
    {
        for (size_t owner = 0; owner < owners_.size(); ++owner)
            (void)next(); // warm the cache, as a day at the counter would
    }

    /// Milliseconds to open it at the next owner's name, as the median of three.
    double next()
    {
        const Contract& contract = owners_[next_++ % owners_.size()];
        return timed(
            3, [&] { ContractListScreen(counter_.desk(), search_, search_.byOwner(contract.owner.left(3))).run(); });
    }

    [[nodiscard]] int size() const { return int(owners_.size()); }

private:
    Counter counter_;
    ContractSearch search_;
    std::vector<Contract> owners_;
    size_t next_ = 0;
};

/// A contract number typed and its payment screen painted, for some contracts in turn.
class TypedNumber {
public:
    explicit TypedNumber(int contracts)
        : counter_(contracts), search_(counter_.office.session().db(), contractsOffered(ContractLoopUse::RapidPayment)),
          chosen_(counter_.someContracts())
    {
        for (size_t contract = 0; contract < chosen_.size(); ++contract)
            (void)next();
    }

    /// Milliseconds from the next contract's number typed to its payment screen painted.
    double next()
    {
        Session& session = counter_.office.session();
        const Contract& contract = chosen_[next_++ % chosen_.size()];
        return timed(1, [&] {
            const SearchResult found = search_.byNumber(contract.ctl_no);
            WorkingCopy copy = *WorkingCopy::load(session.db(), found.chosen);
            RapidPaymentScreen(counter_.desk(), copy, preparePayment(session, copy)).run();
        });
    }

    [[nodiscard]] int size() const { return int(chosen_.size()); }

private:
    Counter counter_;
    ContractSearch search_;
    std::vector<Contract> chosen_;
    size_t next_ = 0;
};

/// The same work among 20,000 contracts and among 200, by turns, each side of a pair the median over the sampled
/// contracts.
template <class Work>
std::vector<double> atScale(const QString& what)
{
    Work small(200);
    Work large(20'000);
    return byTurns(
        what, [&] { return large.next(); }, "among 200", [&] { return small.next(); }, pairsOfTurns,
        std::max(large.size(), small.size()));
}

} // namespace

std::vector<Measure> paymentMeasures()
{
    return {{"pick_list_20000_vs_200", 1.5, [] { return atScale<PickList>("opening the pick list among 20,000"); }},
            {"typed_number_to_payment_screen_20000_vs_200", 1.5,
             [] { return atScale<TypedNumber>("a typed number to its payment screen among 20,000"); }}};
}

} // namespace velkor::bench
