/*
 * Opens, selects, closes and reports the batches under which payments are entered. An open batch
 * has a row in batches, and a user's current one is named in mybatch of the user's partlist
 * record; payment lines in payhist carry the batch name and a closed flag. The listings of payment
 * lines go through listing(), which gathers split tender and fills the report's values, while the
 * summary runs a grouped query of its own.
 */
#include "payments/batches.h"

#include "shell/session.h"

namespace velkor {
namespace {

constexpr qsizetype userNameWidth = 10;
constexpr qsizetype batchWidth = 20;

const QString pickABatch = "Please pick a batch";

/// Each payment's tender shows once: on the line of its greatest parcel number, the other lines showing none.
void consolidateTender(std::vector<PaymentLine>& lines)
{
    // Lines belong to one payment when both the trimmed control number and the payment amount
    // agree. The amount is compared in whole hundredths, so the match is exact. The pointers stay
    // valid because no line is added or removed here.
    std::map<std::pair<QString, qint64>, std::vector<PaymentLine*>> payments;
    for (PaymentLine& line : lines)
        payments[{line.ctl_no.trimmed(), line.pmnt.hundredths()}].push_back(&line);
    for (auto& [key, group] : payments) {
        if (group.size() < 2)
            continue;
        // Of several lines with the same greatest parcel number, the first is taken.
        PaymentLine* greatest =
            *std::ranges::max_element(group, {}, [](const PaymentLine* line) { return line->parcel_no; });
        Money cash, check, card;
        for (PaymentLine* line : group) {
            cash += line->cash;
            check += line->check;
            card += line->ccard;
            // The greatest line is cleared along with the others and gets the sums afterwards.
            // Cash of 40.00 on parcel 3 and 60.00 on parcel 7 becomes nothing on 3 and 100.00 on
            // 7, so the total is unchanged.
            line->cash = line->check = line->ccard = Money();
        }
        greatest->cash = cash;
        greatest->check = check;
        greatest->ccard = card;
    }
}

} // namespace

QString storedUserName(const QString& name)
{
    // The second trim removes a space that the cut may leave at the end: "main desk two" is cut to
    // ten characters, "main desk " with its space, and stored as "main desk".
    return name.trimmed().left(userNameWidth).trimmed();
}

QString Batches::currentBatch()
{
    return session_.userRecord().mybatch.trimmed();
}

std::vector<OpenBatch> Batches::userBatches()
{
    // The name is shortened as it is when a batch is stored, or a long user name would never match
    // its rows. Upper case on both sides makes the match ignore case.
    const QString user = storedUserName(session_.userRecord().username).toUpper();
    return session_.db().select(tables::batches,
                                {.where = {"upper(username) = ?", {user}}, .order = "upper(username), batch"});
}

QString Batches::checkNewName(const QString& typed)
{
    // Shortened before the checks, so that they see the name as it will be stored: two names that
    // differ only after the twentieth character count as the same.
    const QString name = typed.trimmed().left(batchWidth).trimmed();
    Database& db = session_.db();
    if (db.count(tables::batches, {"batch = ?", {name}}) > 0)
        throw Refusal("Oooops!  This batch name already exists...pick another.", {}, Icon::None);
    if (name.isEmpty() || name == currentBatch())
        throw Refusal("Same batch or empty batch. Please enter a new batch name.", "Notice", Icon::Warning);
    return name;
}

void Batches::create(const QString& typed)
{
    // The checks and both writes share one transaction. A Refusal leaves before the commit.
    Transaction transaction(session_.db());
    add(checkNewName(typed));
    transaction.commit();
}

void Batches::createUnlisted(const QString& typed)
{
    // Unlike create(), this does not look the name up among the open batches; only the current
    // batch and names already used by payments are refused.
    Transaction transaction(session_.db());
    const QString name = typed.trimmed().left(batchWidth).trimmed();
    if (name.isEmpty() || name == currentBatch())
        throw Refusal("Same batch or empty batch", "Notice", Icon::Warning);
    add(name);
    transaction.commit();
}

void Batches::add(const QString& name)
{
    session_.requireRightToChange();
    Database& db = session_.db();
    // Closing and reporting find payment lines by batch name, so a reused name would mix new
    // payments with old ones.
    if (db.count(tables::payhist, {"batch = ?", {name}}) > 0)
        throw Refusal("This batch has already been used, pick a different name.", {}, Icon::None);
    const User user = session_.userRecord();
    db.insert(tables::batches, OpenBatch{.batch = name, .username = storedUserName(user.username)});
    // The new batch becomes the user's current one at once, without a call to select().
    db.set(tables::partlist, {"recno = ?", {user.recno}}, {{"mybatch", name}});
}

void Batches::select(const QString& batch)
{
    // A blank choice leaves the current batch as it is.
    if (batch.trimmed().isEmpty())
        return;
    session_.requireRightToChange();
    session_.db().set(tables::partlist, {"recno = ?", {session_.userRecno}}, {{"mybatch", batch.trimmed()}});
}

Report Batches::listing(const Where& where, const NamedValues& values)
{
    auto lines =
        session_.db().select(tables::payhist, {.where = where, .order = "entry_date, batch, ctl_no, parcel_no"});
    // Must come before the table is built from the lines, which would otherwise show the tender
    // still split.
    consolidateTender(lines);
    Report report{"batchtemp", reportTable(tables::payhist, lines), values};
    // Adds a default only where the caller gave no value, so the report finds these names
    // whichever method asked for it.
    report.values.try_emplace("d1", QDate());
    report.values.try_emplace("d2", QDate());
    report.values.try_emplace("nobatch", false);
    report.values["the_user"] = session_.the_user;
    const QDate d1 = report.values["d1"].as<QDate>();
    const QDate d2 = report.values["d2"].as<QDate>();
    report.values["range"] =
        d1.isValid() ? QString("Entered from %1 to %2").arg(d1.toString("MM/dd/yyyy"), d2.toString("MM/dd/yyyy"))
                     : QString();
    const QString batch = report.values.contains("the_batch") ? report.values["the_batch"].as<QString>() : QString();
    // A valid start date wins over the batch, so a report by dates never names one. Without dates,
    // an empty batch name means the lines that have none.
    report.values["scope"] = d1.isValid()      ? QString("Every payment line entered")
                             : batch.isEmpty() ? QString("Payment lines without a batch")
                                               : "Batch " + batch;
    return report;
}

Report Batches::currentBatchReport()
{
    const QString batch = currentBatch();
    // A missing batch or user name in payhist counts as empty here, so a user without a current
    // batch gets their own lines that have no batch.
    Report report =
        listing({"coalesce(batch, '') = ? AND coalesce(username, '') = ?", {batch, storedUserName(session_.the_user)}},
                {{"the_batch", batch}});
    return report;
}

Report Batches::summaryReport()
{
    // The names stand in the same order as the query's columns, and each row is filled by
    // position, so a change to one must be made in all three.
    ReportTable table{{"entry_date", "username", "batch", "prin", "int", "penalty", "lines"}, {}};
    session_.db().query("SELECT entry_date, username, batch, sum(prin_rcvd), sum(int_rcvd), sum(penalty_la), "
                        "count(*) FROM payhist GROUP BY entry_date, username, batch "
                        "ORDER BY entry_date, username, batch",
                        {}, [&](const Cursor& row) {
                            // The sums arrive as whole cents and become Money here; the last
                            // column is the number of lines in the group.
                            table.rows.push_back({row.get<QDate>(0), row.get<QString>(1), row.get<QString>(2),
                                                  Money::fromCents(row.get<qint64>(3)),
                                                  Money::fromCents(row.get<qint64>(4)),
                                                  Money::fromCents(row.get<qint64>(5)), row.get<qint64>(6)});
                        });
    return {"batchsummary", std::move(table), {{"d1", QDate()}, {"d2", QDate()}}};
}

Report Batches::transactionsReport(QDate from, QDate to)
{
    if (!from.isValid() || !to.isValid()) {
        throw Refusal("Please enter dates in the Starting Date and Ending Date boxes.", "Dates Missing",
                      Icon::Information);
    }
    // Both ends are included, so the same date twice gives that one day. A start later than the
    // end matches nothing and meets the refusal below.
    Report report = listing({"entry_date >= ? AND entry_date <= ?", {from, to}},
                            {{"d1", from}, {"d2", to}, {"nobatch", true}, {"the_batch", QString()}});
    if (report.table.rows.empty())
        throw Refusal("No transactions in this date range.", "Notice", Icon::Information);
    return report;
}

std::vector<OpenBatch> Batches::listed(bool closed)
{
    std::vector<OpenBatch> found;
    // Read from the payment lines, so a batch without payments is not listed, and one used by two
    // users appears once for each. The batch with the earliest entry comes first.
    session_.db().query("SELECT username, batch FROM payhist WHERE coalesce(batch, '') <> '' AND batclose = ? "
                        "GROUP BY username, batch ORDER BY min(entry_date), batch",
                        {closed}, [&](const Cursor& row) {
                            found.push_back({.batch = row.get<QString>(1), .username = row.get<QString>(0)});
                        });
    return found;
}

Report Batches::batchReport(const QString& batch)
{
    if (batch.trimmed().isEmpty())
        throw Refusal(pickABatch, "No Batch", Icon::Warning);
    // Not limited to one user, unlike the current batch's report: it takes the lines of everyone
    // who posted under the name.
    return listing({"batch = ?", {batch.trimmed()}}, {{"the_batch", batch.trimmed()}});
}

void Batches::close(const QString& batch)
{
    if (batch.trimmed().isEmpty())
        throw Refusal(pickABatch, "No Batch", Icon::Warning);
    session_.requireRightToChange();
    Database& db = session_.db();
    const Where named{"batch = ?", {batch.trimmed()}};
    // The three changes belong together: the payment lines are marked closed, the batch stops
    // being anyone's current one, and its open rows go. A failure between them must not leave
    // users posting into a batch already marked closed.
    Transaction transaction(db);
    db.set(tables::payhist, named, {{"batclose", true}});
    db.set(tables::partlist, {"mybatch = ?", {batch.trimmed()}}, {{"mybatch", QString()}});
    // Every user's row goes, so that a closed batch cannot be chosen and posted into again.
    db.remove(tables::batches, named);
    transaction.commit();
}

} // namespace velkor
