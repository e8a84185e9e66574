/*
 * Turns payment lines of payhist into fixed-width text and keeps track of which lines have been
 * sent. correct_payhist_for_penny has to run before selectTransactions, which passes over lines
 * without a parcel number. The resulting TransactionSelection feeds both transactionText and
 * markSent, and its lastLine keeps the flagging to lines that existed at selection. The remaining
 * functions split file names and keep the folder, name and time-stamp choice in the ini file,
 * where transactionPath stores what readTransactionSettings later reads.
 */
#include "reports/transaction_file.h"

#include "base/text.h"
#include "platform/ini_file.h"
#include "reports/payment_records.h"
#include "reports/query.h"
#include "shell/session.h"
#include "store/contract_tables.h"

namespace velkor {
namespace {

constexpr const char* section = "[TransactionFile]";
// Used for the written field, for the cut in selectTransactions and for the comparison in
// markSent. The three must agree, or records with long parcel numbers no longer find their lines.
constexpr int parcelWidth = 20;

/// A record's fields: the column of tempPayments and the width it is written in.
struct RecordField {
    // Looked up with columnOf, so the table's columns may stand in another order than the file's.
    const char* name;
    // In characters. The widths add up to 218, so a record takes 220 with its line end; changing
    // one shifts the fields after it.
    int width;
};

// The stored widths of the ledger's columns; a sum keeps its column's width.
constexpr RecordField recordFields[] = {
    {"ctl_no", 10},    {"parcel_no", parcelWidth}, {"pmnt", 20},       {"cash_rcpt_", 30}, {"rcpt_dt", 8},
    {"entry_date", 8}, {"prin_rcvd", 20},          {"int_rcvd", 20},   {"tot_rcvd", 20},   {"penalty_la", 20},
    {"excess", 20},    {"paid_in_fu", 1},          {"balance_du", 20}, {"n_s_f", 1},
};

// Numbers are set to the right and text to the left, and both are cut when longer than the width,
// so that a long value cannot push later fields out of place.
QString written(const Value& value, int width)
{
    switch (value.kind()) {
    case Value::Kind::Date: {
        const QDate date = value.as<QDate>();
        // A missing date still fills its width with blanks.
        return date.isNull() ? QString(width, ' ') : date.toString("yyyyMMdd");
    }
    // The width is not applied here, so a logical column must be given a width of 1.
    case Value::Kind::Logical: return value.as<bool>() ? "T" : "F";
    case Value::Kind::Money:
    case Value::Kind::Decimal:
    case Value::Kind::Integer: {
        // The sign is written apart from the digits because whole-number division loses it: -5
        // hundredths gives 0 and 05, and only the separate sign makes it "-0.05".
        const qint64 hundredths = value.as<Decimal>().hundredths();
        const QString digits = QString("%1%2.%3")
                                   .arg(hundredths < 0 ? "-" : "")
                                   .arg(std::abs(hundredths) / 100)
                                   .arg(std::abs(hundredths) % 100, 2, 10, QChar('0'));
        return digits.rightJustified(width, ' ', true);
    }
    case Value::Kind::Text: break;
    }
    return value.as<QString>().leftJustified(width, ' ', true);
}

} // namespace

int correct_payhist_for_penny(Session& session)
{
    session.requireRightToChange();
    Database& db = session.db();
    // The walk depends on this order, since a line inherits from the one before it; recno settles
    // ties.
    const QString order = tables::payhist.tag("ctl_pay").keys.join(", ");
    std::vector<std::pair<qint64, QString>> repairs;
    QString contract;
    QString parcel;
    // Only contracts with a line to mend need walking.
    db.query("SELECT recno, ctl_no, parcel_no FROM payhist WHERE ctl_no IN "
             "(SELECT ctl_no FROM payhist WHERE parcel_no IS NULL OR parcel_no = '') ORDER BY "
                 + order + ", recno",
             {}, [&](const Cursor& line) {
                 const QString lineContract = line.get<QString>(1);
                 QString lineParcel = line.get<QString>(2);
                 // A mended line hands its parcel on, so a run of blanks is filled from one
                 // number: "12", "", "" becomes "12" three times. Blanks at the start of a
                 // contract stay blank, because a parcel is never carried over from another
                 // contract.
                 if (lineParcel.isEmpty() && lineContract == contract && !parcel.isEmpty()) {
                     lineParcel = parcel;
                     repairs.emplace_back(line.get<qint64>(0), parcel);
                 }
                 contract = lineContract;
                 parcel = lineParcel;
             });
    if (repairs.empty())
        return 0;
    // The changes are made after the walk, not while the cursor is still reading the same table,
    // and are committed together.
    Transaction transaction(db);
    for (const auto& [recno, number] : repairs)
        db.set(tables::payhist, {"recno = ?", {recno}}, {{"parcel_no", number}});
    transaction.commit();
    return int(repairs.size());
}

TransactionSelection selectTransactions(Database& db, const TransactionOptions& options)
{
    TransactionSelection selection;
    // Read before the selection, which is held to the same limit. An empty table gives 0.
    db.query("SELECT coalesce(max(recno), 0) FROM payhist", {},
             [&](const Cursor& row) { selection.lastLine = row.get<qint64>(0); });
    // The values must be added in the order of the question marks. A NULL parcel number fails the
    // comparison just as an empty one does.
    QString condition = "ctl_no <> '' AND parcel_no <> '' AND tot_rcvd > 0 AND recno <= ?";
    Values values{selection.lastLine};
    // BETWEEN includes both end dates.
    if (options.useRange) {
        condition += " AND entry_date BETWEEN ? AND ?";
        values.insert(values.end(), {options.start, options.end});
    }
    if (options.unsentOnly)
        condition += " AND NOT sent";
    selection.tempPayments =
        paymentRecords(db, {condition, values}, {"ctl_no", "parcel_no", "pmnt", "cash_rcpt_", "rcpt_dt", "entry_date"},
                       {{"entry_date", "ctl_no", "parcel_no", "pmnt"}});
    // Index 1 is parcel_no, the second column named in the call above. The number is cut here
    // because markSent compares it with the first 20 characters of the stored one; an uncut
    // 25-character number would match nothing.
    for (auto& row : selection.tempPayments.rows)
        row[1] = row[1].as<QString>().left(parcelWidth);
    return selection;
}

QByteArray transactionText(const ReportTable& tempPayments)
{
    // The column positions are looked up once and run parallel to recordFields, so the same index
    // serves both in the loop.
    std::vector<int> places;
    for (const RecordField& each : recordFields)
        places.push_back(columnOf(tempPayments, each.name));
    QString text;
    for (const auto& row : tempPayments.rows) {
        for (size_t field = 0; field < places.size(); ++field)
            text += written(row[places[field]], recordFields[field].width);
        text += "\r\n";
    }
    // Windows-1252 has one byte for a character, which keeps the widths true in bytes as well.
    return toWindows1252(text);
}

void markSent(Session& session, const TransactionSelection& selection)
{
    session.requireRightToChange();
    Database& db = session.db();
    const ReportTable& records = selection.tempPayments;
    const int contract = columnOf(records, "ctl_no");
    const int parcel = columnOf(records, "parcel_no");
    const int entered = columnOf(records, "entry_date");
    const int number = columnOf(records, "pmnt");
    Transaction transaction(db);
    // A record can stand for several lines, so they are found again by the record's keys instead
    // of by recno. IS is used for the entry date because = never matches a NULL.
    for (const auto& row : records.rows)
        db.set(tables::payhist,
               {"ctl_no = ? AND substr(parcel_no, 1, ?) = ? AND entry_date IS ? AND pmnt = ? AND recno <= ?",
                {row[contract], parcelWidth, row[parcel], row[entered], row[number], selection.lastLine}},
               {{"sent", true}});
    transaction.commit();
}

SplitName splitFileName(const QString& name)
{
    // With several points the first one counts: "a.b.txt" splits into "a" and ".b.txt".
    const auto point = name.indexOf('.');
    if (point < 0)
        return {name, ".txt"};
    if (point == name.size() - 1)
        return {name, {}};
    return {name.left(point), name.mid(point)};
}

QString withExtension(const QString& name)
{
    // An empty name stays empty, so that transactionPath can put the default name in its place.
    if (name.isEmpty() || name.contains('.'))
        return name;
    return name + ".txt";
}

TransactionSettings readTransactionSettings(const QString& ini, const QString& firstFolder)
{
    // Only a missing key gets the default; a key that is present but empty is returned as it is.
    auto read = [&](const char* key, const QString& otherwise) {
        QString value = ReadIni(ini, section, key);
        if (value == iniMissing) {
            value = otherwise;
            (void)WriteIni(ini, section, key, value);
        }
        return value;
    };
    TransactionSettings settings;
    settings.Dir = read("Dir", firstFolder);
    settings.FileName = read("FileName", "VelkorPaymentTransactions.txt");
    // Any stored text other than exactly "True" counts as off.
    settings.TimeStamp = read("TimeStamp", "True") == "True";
    return settings;
}

// With the folder "D:/out", the name "pay.txt" and the stamp on, 5 March 2024 at 14:07:09 gives
// "D:/out/pay20240305140709.txt".
QString transactionPath(const QString& ini, const QString& firstFolder, const QString& typedFolder,
                        const QString& typedName, bool timeStamp, const QDateTime& now)
{
    QString folder = typedFolder.trimmed();
    if (folder.isEmpty())
        folder = firstFolder;
    (void)WriteIni(ini, section, "Dir", folder);
    if (!folder.endsWith('\\') && !folder.endsWith('/'))
        folder += '/';
    const QString name = typedName.trimmed();
    SplitName split = name.isEmpty() ? SplitName{"VelkorPaymentTransactions", ".txt"} : splitFileName(name);
    (void)WriteIni(ini, section, "FileName", split.base + split.extension);
    (void)WriteIni(ini, section, "TimeStamp", timeStamp ? "True" : "False");
    // Added only after the name has been stored; otherwise the next run would start from a stamped
    // name and add a second stamp.
    if (timeStamp)
        split.base += now.toString("yyyyMMddHHmmss");
    return folder + split.base + split.extension;
}

} // namespace velkor
