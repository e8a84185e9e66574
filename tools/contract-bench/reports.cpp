// The reports' speed at 20,000 contracts: each report from OK to its first page painted, and the past-due
// selection, by turns with one bare SQLite pass that groups the payment history by contract; and the memory they take.

#include "bench.h"

#include "print/document.h"
#include "reports/past_due.h"
#include "reports/report_catalogue.h"

#include <QImage>
#include <QPainter>

#include <sqlite3.h>
#include <sys/resource.h>

#include <iostream>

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

    /// Milliseconds of one pass, as the median of three.
    double time()
    {
        return timed(3, [&] {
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

/// What the preview does up to the first page on screen.
void paintFirstPage(Report report, Session& session)
{
    const auto document = documentOf(std::move(report), session);
    QImage page(850, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    if (document->pageCount() > 0)
        document->paintPage(painter, 0);
}

std::vector<double> reportRatios(const ReportEntry& entry)
{
    ReportBench& bench = shared();
    ReportContext context = bench.context();
    Parameters parameters;
    if (entry.presets)
        entry.presets(context, parameters);
    parameters.allTowns = true;
    const auto report = [&] {
        return timed(1, [&] {
            try {
                paintFirstPage(entry.select(context, parameters), bench.office.session());
            } catch (const Refusal&) { // NOLINT(bugprone-empty-catch): nothing to print is an answer too
            }
        });
    };
    return byTurns(entry.caption, report, "a grouped pass", [&] { return bench.pass.time(); });
}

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

std::vector<Measure> reportMeasures()
{
    constexpr double mostMegabytes = 320;
    std::vector<Measure> measures{
        {"past-due selection", 2, [] {
             ReportBench& bench = shared();
             ReportContext context = bench.context();
             return byTurns(
                 "past-due selection",
                 [&] { return timed(1, [&] { (void)GetUnpaidContracts(context, context.today); }); }, "a grouped pass",
                 [&] { return bench.pass.time(); });
         }}};
    for (const ReportEntry& entry : reportCatalogue()) {
        if (entry.select)
            measures.push_back({"report " + entry.caption, 5, [&entry] { return reportRatios(entry); }});
    }
    measures.push_back({"reports peak memory", 1, [] {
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
