#pragma once

#include "print/report.h"
#include "store/database.h"

// The payment transaction file: the payment lines that the office's accounting has not had yet, as fixed-width text.
// docs/transaction-file.md gives its fields.
namespace velkor {

class Session;

/// Which payment lines go into the file.
struct TransactionOptions {
    bool useRange = false; ///< only lines entered from `start` to `end`
    QDate start;
    QDate end;
    bool unsentOnly = true;
};

/// The records of one file, as `tempPayments` holds them, and how to flag what they came from.
struct TransactionSelection {
    ReportTable tempPayments;
    qint64 lastLine = 0; ///< the newest payment line when they were selected; a later one is never flagged
};

/// `correct_payhist_for_penny`: gives a line without a parcel number the parcel number of the line before it in
/// the `ctl_pay` order, when that line is of the same contract. Answers how many lines it changed.
int correct_payhist_for_penny(Session& session);

/// Lines with a contract and a parcel and a positive total, grouped by contract, parcel, payment number,
/// description, receipt and entry date; by entry date, contract, parcel and payment number.
[[nodiscard]] TransactionSelection selectTransactions(Database& db, const TransactionOptions& options);

/// The records as the accounting office reads them: fixed widths, no separators, CR LF after every line.
[[nodiscard]] QByteArray transactionText(const ReportTable& tempPayments);

/// Sets `sent` on every line that shares a record's contract, parcel (over its 20 characters), entry date and
/// payment number, of those that existed when the records were selected.
void markSent(Session& session, const TransactionSelection& selection);

/// A name's base and extension: the extension begins at the first point that is not the last character.
struct SplitName {
    QString base;
    QString extension;
};
[[nodiscard]] SplitName splitFileName(const QString& name);
/// A typed name on leaving its field: ".txt" added when it holds no point.
[[nodiscard]] QString withExtension(const QString& name);

/// The remembered folder, name and time-stamp choice of section [TransactionFile] in contractPublic.ini.
struct TransactionSettings {
    QString Dir;
    QString FileName;
    bool TimeStamp = true;
};
/// Reads them, writing each default that is missing: the first folder, "VelkorPaymentTransactions.txt", True.
[[nodiscard]] TransactionSettings readTransactionSettings(const QString& ini, const QString& firstFolder);

/// Where a file is written: the folder (the first folder when empty), the base name with its 14-digit date
/// and time when asked, and the extension. The choices are remembered.
[[nodiscard]] QString transactionPath(const QString& ini, const QString& firstFolder, const QString& typedFolder,
                                      const QString& typedName, bool timeStamp, const QDateTime& now);

} // namespace velkor
