#pragma once

#include "print/report.h"
#include "store/contract_tables.h"
#include "store/office_tables.h"

namespace velkor {

class Session;

/// Payment batches: the names under which a user's postings are grouped, so that an administrator can print the
/// group, check it against the money taken in and close it. The batch screen's rules, `cbatch`.
class Batches {
public:
    explicit Batches(Session& session) : session_(session) {}

    /// The user's current batch, stamped on every posting.
    [[nodiscard]] QString currentBatch();
    /// "Your Open Batches": `userbatches`.
    [[nodiscard]] std::vector<OpenBatch> userBatches();

    /// The checks that come before the clerk confirms a new name; answers the name without blanks around it.
    [[nodiscard]] QString checkNewName(const QString& typed);
    /// Creates the batch and makes it current, checking the name again in the same transaction.
    void create(const QString& typed);
    /// The older `changebatch`: refuses only an empty or the current name and a used one, then creates the batch.
    void createUnlisted(const QString& typed);
    /// "Select Batch".
    void select(const QString& batch);

    /// "Current Batch Report": the user's lines of the current batch.
    [[nodiscard]] Report currentBatchReport();
    /// "Batch Summary Report": totals per entry date, user and batch over the whole history.
    [[nodiscard]] Report summaryReport();
    /// "Show Transactions": every line entered from one day to another. Refused without both dates or lines.
    [[nodiscard]] Report transactionsReport(QDate from, QDate to);

    /// `b99`: each user and batch found together on lines of open, or of closed, batches, in order of entry.
    [[nodiscard]] std::vector<OpenBatch> listed(bool closed);
    /// "Print Selected Batch": every line of that batch, whatever its user or closed mark.
    [[nodiscard]] Report batchReport(const QString& batch);
    /// "Post the batch - Close it": its lines are closed, no user keeps it current, and it is no longer open.
    void close(const QString& batch);

private:
    /// Adds the batch for the user and makes it current, unless payment lines carry the name already.
    void add(const QString& name);
    [[nodiscard]] Report listing(const Where& where, const NamedValues& values);

    Session& session_;
};

/// The stored width of user names on payment lines and batches, over which they are compared.
[[nodiscard]] QString storedUserName(const QString& name);

} // namespace velkor
