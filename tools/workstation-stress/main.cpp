// One busy workstation of an office shared by several: it adds contracts, takes down payments and instalments, and
// runs reports, at random but from a seed, through the same rules as the screens. Each action that was committed is
// written to standard output as one line, flushed, so that whoever started it knows exactly what was acknowledged
// even if the process is killed the moment after:
//
//     contract <ctl_no> <delinquent cents>
//     payment <ctl_no> <payment number> <amount cents> <tender cents>
//     report <catalogue place> <rows>
//     refused <what> <ctl_no> <message>          a posting turned down, such as by another workstation's
//
// Nothing is written for an action that was not committed.

#include "base/dates.h"
#include "engine/next_payment.h"
#include "engine/payment_calculation.h"
#include "engine/posting.h"
#include "entry/contract_numbers.h"
#include "entry/new_contract.h"
#include "payments/down_payment.h"
#include "payments/rapid_payment.h"
#include "reports/report_catalogue.h"
#include "shell/session.h"
#include "shell/users.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <random>

using namespace velkor;

namespace {

class BusyWorkstation {
public:
    BusyWorkstation(Session& session, quint32 seed, QDate today) : session_(session), random_(seed), today_(today)
    {
        session_.clock.set(today);
        session_.date_paid_var = today;
        office_ = session_.common();
    }

    void act()
    {
        const int dice = between(1, 100);
        try {
            if (dice <= 25)
                addContract();
            else if (dice <= 90)
                pay(pickContract());
            else
                report();
        } catch (const HistoryChanged& conflict) {
            tell(QString("refused conflict %1 %2").arg(current_, conflict.text()));
        } catch (const Refusal& refusal) {
            tell(QString("refused %1 %2 %3").arg(doing_, current_, refusal.text()));
        }
    }

private:
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    static void tell(const QString& line)
    {
        std::fputs(qPrintable(line + '\n'), stdout);
        std::fflush(stdout);
    }

    /// A contract of one to three parcels owing one or two years, executed some months ago, on monthly terms.
    void addContract()
    {
        doing_ = "contract";
        Database& db = session_.db();
        const QString number = GetNewContractNumber(db);
        current_ = number;
        const QDate executed = today_.addDays(-between(20, 200));
        Contract row{.entry_yr = executed.year(),
                     .ctl_no = number,
                     .last_name = "WORKSTATION",
                     .first_name = QString("SEED %1").arg(between(1, 999)),
                     .execution_ = executed,
                     .term_of_ag = between(0, 1) ? 12 : 24,
                     .pay_freq = "Monthly",
                     .int_rate = office_.rate};
        row.owner = ownerName(row.last_name, row.first_name);
        std::vector<Parcel> parcels;
        std::vector<TaxLine> taxes;
        for (int p = 0, count = between(1, 3); p < count; ++p) {
            Parcel parcel{.ctl_no = number, .parcel_no = QString("%1.%2-%3").arg(number).arg(p + 1).arg(between(1, 9))};
            for (int y = 0, years = between(1, 2); y < years; ++y) {
                TaxLine tax{.ctl_no = number,
                            .parcel_no = parcel.parcel_no,
                            .yr_owed = executed.year() - 1 - y,
                            .tax_owed = Money::fromCents(between(25'000, 400'000)),
                            .int_owed = Money::fromCents(between(0, 40'000))};
                tax.tot_by_yr_ = tax.tax_owed + tax.int_owed;
                parcel.tot_del_am += tax.tot_by_yr_;
                taxes.push_back(tax);
            }
            parcel.owed_after = parcel.balance_du = parcel.tot_del_am;
            parcels.push_back(parcel);
        }
        row.tot_del_am = sum(parcels, &Parcel::tot_del_am);

        // As the wizard adds one: the number checked and the contract stored under the same lock, then its terms.
        Transaction transaction(db);
        if (contractNumberInUse(db, number))
            throw Refusal("This contract number is already in use.");
        storeNewContract(db, number, row, parcels, taxes);
        std::optional<WorkingCopy> stored = WorkingCopy::load(db, number);
        if (!stored)
            throw Error(ErrorCode::Internal, "The contract just stored cannot be read back.");
        WorkingCopy copy = std::move(*stored);
        PaymentCalculation terms(copy, office_, today_, {.adding_contract = true});
        terms.setTerm(QString::number(row.term_of_ag));
        terms.setFrequency(row.pay_freq);
        terms.setExecutionDate(executed);
        terms.setDown(row.tot_del_am.percent(office_.downpamt));
        terms.calculate();
        copy.temp_con.orgdwn = copy.temp_con.down_p;
        copy.temp_con.orgowd = copy.temp_con.owed_aft_d;
        copy.save(db, {.contract = true, .parcels = true});
        transaction.commit();
        tell(QString("contract %1 %2").arg(number).arg(row.tot_del_am.cents()));
    }

    /// Any executed contract of the office, so that workstations meet on the same ones; now and then the newest.
    QString pickContract()
    {
        std::vector<QString> numbers;
        session_.db().query("SELECT ctl_no FROM contract WHERE execution_ IS NOT NULL AND NOT paid_in_fu", {},
                            [&](const Cursor& row) { numbers.push_back(row.get<QString>(0)); });
        if (numbers.empty())
            return {};
        return between(0, 3) == 0 ? numbers.back() : numbers[size_t(between(0, int(numbers.size()) - 1))];
    }

    /// The down payment of a contract without payments, otherwise the next instalment or two, as a clerk at the
    /// payment screen would post them, who is told of a conflict and presses the button again.
    void pay(const QString& number)
    {
        doing_ = "payment";
        current_ = number;
        if (number.isEmpty())
            return;
        Database& db = session_.db();
        auto found = WorkingCopy::load(db, number);
        if (!found)
            return;
        WorkingCopy copy = std::move(*found);
        Ledger ledger = Ledger::load(db, copy);
        if (ledger.makepay.empty()) {
            DownPayment down(session_, copy, ledger);
            down.the_dwn_dat = copy.temp_con.execution_;
            down.the_dif_amt += down.the_dwn_amt() - down.total();
            down.the_check = down.total();
            down.check_num = QString::number(between(1001, 9999));
            const Money amount = down.total();
            down.collect();
            tell(QString("payment %1 0 %2 %2").arg(number).arg(amount.cents()));
            return;
        }
        RapidPayment entry(session_, copy, preparePayment(session_, copy));
        for (int instalments = between(1, 2), tries = 0; instalments > 0 && tries < 4; ++tries) {
            const QDate paid = std::min(today_, copy.temp_con.execution_.addMonths(between(1, 6)));
            (void)entry.changeInterestDate(paid);
            const PaymentKind kind = entry.proposed();
            const Money amount = postedAmounts(entry.next(), kind, Profile(office_.county)).total();
            if (!amount.isPositive())
                return;
            entry.the_pay_com = commentOf(kind);
            entry.the_paid_by = "Owner";
            entry.the_cash = amount;
            entry.the_check = entry.the_card = Money();
            const PaymentNumber posted = entry.the_pay_num;
            try {
                entry.post(kind);
            } catch (const HistoryChanged& conflict) {
                tell(QString("refused conflict %1 %2").arg(number, conflict.text()));
                continue;
            }
            tell(QString("payment %1 %2 %3 %3").arg(number, posted.toString()).arg(amount.cents()));
            --instalments;
        }
    }

    /// One of the menu's selections over wide ranges, as a clerk who asked for everything.
    void report()
    {
        doing_ = "report";
        std::vector<size_t> selections;
        const auto& catalogue = reportCatalogue();
        for (size_t i = 0; i < catalogue.size(); ++i) {
            if (catalogue[i].select && catalogue[i].isShown(Profile(office_.county)))
                selections.push_back(i);
        }
        const size_t place = selections[size_t(between(0, int(selections.size()) - 1))];
        current_ = QString::number(place);
        ReportContext context{.db = session_.db(), .common = office_, .today = today_};
        Parameters parameters{.the_date = today_,
                              .a_date = QDate(2000, 1, 1),
                              .b_date = today_,
                              .c_date = QDate(2000, 1, 1),
                              .d_date = today_.addYears(1),
                              .e_date = QDate(2000, 1, 1),
                              .f_date = today_.addYears(3),
                              .a_year = 2000,
                              .b_year = today_.year(),
                              .allTowns = true};
        if (catalogue[place].presets)
            catalogue[place].presets(context, parameters);
        const Report made = catalogue[place].select(context, parameters);
        tell(QString("report %1 %2").arg(place).arg(made.table.rows.size()));
    }

    Session& session_;
    std::mt19937 random_;
    QDate today_;
    CommonSettings office_;
    QString doing_;
    QString current_;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Works a joined workstation of an office at random, and tells what it committed.");
    parser.addHelpOption();
    parser.addPositionalArgument("START", "The workstation's start folder.");
    parser.addOptions({{"seed", "Seeds the choices.", "S", "1"},
                       {"actions", "How many actions; 0 goes on until killed.", "N", "0"},
                       {"today", "The day at the counter (YYYY-MM-DD).", "DATE", "2026-03-10"}});
    parser.process(application);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    const QDate today = QDate::fromString(parser.value("today"), Qt::ISODate);
    try {
        Session session(parser.positionalArguments()[0]);
        if (!session.openOffice() || !enterWithoutLogIn(session))
            throw Error(ErrorCode::DatabaseMissing, "The workstation's office cannot be opened without a log-in.");
        BusyWorkstation workstation(session, parser.value("seed").toUInt(), today);
        const int actions = parser.value("actions").toInt();
        for (int done = 0; actions == 0 || done < actions; ++done)
            workstation.act();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
