// The reports' speed at 20,000 contracts: each report from OK to its first page painted, and the past-due
// selection, by turns with one bare SQLite pass that groups the payment history by contract; and the memory they take.
// Posting and the unpaid-tax search take their pairs in the same rounds.

#include "bench.h"

#include "print/document.h"
#include "reports/past_due.h"
#include "reports/report_catalogue.h"

#include <QImage>
#include <QPainter>

#include <sqlite3.h>
#include <sys/resource.h>

#include <iostream>
#include <map>
#include <memory>

namespace velkor::bench {
namespace {

/// What every report must at least do: read the whole history once, grouped by contract.
class GroupedPass {
public:
    explicit GroupedPass(const QString& database)
    {
        sqlite3_open_v2(database.toLocal8Bit().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    GroupedPass(const GroupedPass&) = delete;
    GroupedPass& operator=(const GroupedPass&) = delete;
    ~GroupedPass() { sqlite3_close(db_); }

    /// Milliseconds of one pass.
    double time()
    {
        return timed(1, [&] {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db_, "SELECT ctl_no, max(pmnt), sum(prin_rcvd), max(recno) FROM payhist GROUP BY ctl_no",
                               -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW) {}
            sqlite3_finalize(statement);
        });
    }

private:
    sqlite3* db_ = nullptr;
};

constexpr const char* posting = "posting_vs_durable_commit";
constexpr const char* unpaidSearch = "unpaid_search_100000_vs_read";
constexpr const char* pastDue = "past-due selection";

/// Rounds of the reports' pairs, and each side's runs in a pair, of which the fastest counts. A pair's ratio spreads
/// by a tenth or two with the machine of the moment; the median of 21 keeps two runs of the bench within a tenth,
/// where that of 11 moved by up to two tenths.
constexpr int rounds = 21;
constexpr int runsOfEachSide = 2;

struct ReportBench {
    ReportBench()
    {
        // The payment summaries want the office's ledger codes.
        Database& db = office.session().db();
        db.ensure(tables::glcode);
        for (int id = 1; id <= 4; ++id)
            db.insert(tables::glcode, {.id = id, .glcode = QString("10-%1").arg(id)});
    }

    OfficeCopy office{sampleOffice(20'000)};
    GroupedPass pass{office.session().folders.database()};

    ReportContext context()
    {
        Session& session = office.session();
        return {session.db(), session.common(), session.clock.today()};
    }
};

ReportBench& shared()
{
    static ReportBench bench;
    return bench;
}

/// The report as the preview and the printer are handed it.
std::unique_ptr<Document> documentOf(Report report, Session& session)
{
    report.values["today"] = session.clock.today();
    report.give("ccommon", tables::ccommon, session.common());
    return Document::of(std::move(report), session.folders);
}

/// What the preview does up to the first page on screen. The document is handed back: the preview keeps it until
/// the clerk closes it, so freeing it is no part of the wait for the first page.
std::unique_ptr<Document> paintFirstPage(Report report, Session& session)
{
    auto document = documentOf(std::move(report), session);
    QImage page(850, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    if (document->pageCount() > 0)
        document->paintPage(painter, 0);
    return document;
}

/// A report with what its dialog would hand it, from OK to its first page painted.
class ReportRun {
public:
    explicit ReportRun(const ReportEntry& entry) : entry_(entry)
    {
        if (entry.presets)
            entry.presets(context_, parameters_);
        parameters_.allTowns = true;
    }

    /// Milliseconds of one run.
    double time()
    {
        std::unique_ptr<Document> shown;
        return timed(1, [&] {
            try {
                shown = paintFirstPage(entry_.select(context_, parameters_), shared().office.session());
            } catch (const Refusal&) { // NOLINT(bugprone-empty-catch): nothing to print is an answer too
            }
        });
    }

private:
    const ReportEntry& entry_;
    ReportContext context_ = shared().context();
    Parameters parameters_;
};

/// The chosen reports and the past-due selection, each by turns with the grouped pass, posting by turns with its bare
/// commit and the unpaid-tax search with its plain read: one pair of each in turn and round again, so that a measure's
/// pairs lie across the whole run. A spell of load elsewhere on the machine, or of a slow disk, then falls on a pair of
/// many measures, where one after another it fell on most pairs of one.
class Rounds {
public:
    explicit Rounds(const QString& only) : only_(only) {}

    [[nodiscard]] std::vector<double> ratiosOf(const QString& name)
    {
        if (turns_.empty())
            take();
        return turns_.at(name).ratios();
    }

    /// Every report run once, one after another, unless the rounds ran them.
    void runEveryReport()
    {
        if (reportsTaken_)
            return;
        for (const ReportEntry& entry : reportCatalogue()) {
            if (entry.select)
                (void)ReportRun(entry).time();
        }
    }

private:
    void take()
    {
        const auto pass = [] { return shared().pass.time(); };
        if (QString(pastDue).startsWith(only_)) {
            turns_.try_emplace(
                pastDue, pastDue,
                [context = shared().context()]() mutable {
                    return timed(1, [&] { (void)GetUnpaidContracts(context, context.today); });
                },
                "a grouped pass", pass, runsOfEachSide, Side::fastest);
        }
        for (const ReportEntry& entry : reportCatalogue()) {
            const QString name = "report " + entry.caption;
            if (!entry.select || !name.startsWith(only_))
                continue;
            auto run = std::make_shared<ReportRun>(entry);
            turns_.try_emplace(
                name, entry.caption, [run] { return run->time(); }, "a grouped pass", pass, runsOfEachSide,
                Side::fastest);
            order_.push_back(name);
            reportsTaken_ = true;
        }
        if (turns_.contains(pastDue))
            order_.insert(order_.begin(), pastDue);
        if (QString(unpaidSearch).startsWith(only_)) {
            turns_.try_emplace(unpaidSearch, unpaidSearchTurns());
            order_.insert(order_.begin(), unpaidSearch);
        }
        if (QString(posting).startsWith(only_)) {
            turns_.try_emplace(posting, postingTurns());
            order_.insert(order_.begin(), posting);
        }
        for (int round = 0; round < rounds; ++round) {
            for (const QString& name : order_)
                turns_.at(name).takePair();
        }
    }

    QString only_;
    std::map<QString, Turns> turns_;
    std::vector<QString> order_;
    bool reportsTaken_ = false;
};

} // namespace

void saveReports(const QString& folder)
{
    OfficeCopy office(sampleOffice(200));
    Session& session = office.session();
    session.db().ensure(tables::glcode);
    for (int id = 1; id <= 4; ++id)
        session.db().insert(tables::glcode, {.id = id, .glcode = QString("10-%1").arg(id)});
    QDir().mkpath(folder);
    for (const ReportEntry& entry : reportCatalogue()) {
        if (!entry.select)
            continue;
        ReportContext context{session.db(), session.common(), session.clock.today()};
        Parameters parameters;
        if (entry.presets)
            entry.presets(context, parameters);
        parameters.allTowns = true;
        const QString name = QDir(folder).filePath(QString(entry.caption).replace('/', '-'));
        try {
            documentOf(entry.select(context, parameters), session)->saveAsPdf(name + ".pdf");
        } catch (const Refusal& refusal) {
            QFile answer(name + ".txt");
            if (answer.open(QIODevice::WriteOnly))
                answer.write(refusal.what());
        }
    }
}

std::vector<Measure> roundsMeasures(const QString& only)
{
    constexpr double mostMegabytes = 320;
    auto rounds = std::make_shared<Rounds>(only);
    std::vector<Measure> measures{{posting, 3, [rounds] { return rounds->ratiosOf(posting); }},
                                  {unpaidSearch, 3, [rounds] { return rounds->ratiosOf(unpaidSearch); }},
                                  {pastDue, 2, [rounds] { return rounds->ratiosOf(pastDue); }}};
    for (const ReportEntry& entry : reportCatalogue()) {
        if (!entry.select)
            continue;
        const QString name = "report " + entry.caption;
        measures.push_back({name, 5, [rounds, name] { return rounds->ratiosOf(name); }});
    }
    measures.push_back({"reports peak memory", 1, [rounds] {
                            rounds->runEveryReport();
                            rusage usage{};
                            getrusage(RUSAGE_SELF, &usage);
                            const double megabytes = double(usage.ru_maxrss) / 1024;
                            std::cout << "  peak memory after every report: " << megabytes << " MB of " << mostMegabytes
                                      << "\n";
                            return std::vector{megabytes / mostMegabytes}; // a reading, not a time: one figure
                        }});
    return measures;
}

} // namespace velkor::bench
