#include "reports/payment_records.h"

#include "reports/query.h"
#include "store/contract_tables.h"

namespace velkor {
namespace {

const QStringList recordColumns{"ctl_no",     "parcel_no",  "pmnt",       "cash_rcpt_", "rcpt_dt",
                                "entry_date", "prin_rcvd",  "int_rcvd",   "tot_rcvd",   "penalty_la",
                                "excess",     "paid_in_fu", "balance_du", "n_s_f"};
const QStringList summedColumns{"prin_rcvd", "int_rcvd", "tot_rcvd", "penalty_la", "excess", "balance_du"};

/// One column of the record being gathered: a sum, or what the latest line held, kept as read so that a line
/// costs no Value.
struct Gathered {
    Value::Kind kind;
    bool summed;
    bool asBytes;
    QByteArray bytes;
    qint64 whole = 0;

    void take(const Cursor& cursor, int column)
    {
        if (!asBytes) {
            const qint64 read = cursor.whole(column);
            whole = summed ? whole + read : read;
            return;
        }
        const QByteArrayView read = cursor.bytes(column);
        bytes.resize(read.size()); // keeps its room, so that most lines allocate nothing
        std::copy(read.begin(), read.end(), bytes.begin());
    }
    [[nodiscard]] bool same(const Cursor& cursor, int column) const
    {
        return asBytes ? cursor.bytes(column) == QByteArrayView(bytes) : cursor.whole(column) == whole;
    }
};

/// Puts runs of lines, each summed as one record, in the order of their keys, those read first first, and sums the
/// runs of each key into one record: its amounts summed, its other columns from the run read last.
void mergeRuns(std::vector<std::vector<Value>>& runs, const std::vector<int>& keys, const std::vector<int>& summed)
{
    const auto before = [&](const std::vector<Value>& a, const std::vector<Value>& b) {
        for (const int key : keys) {
            if (a[size_t(key)] != b[size_t(key)])
                return a[size_t(key)] < b[size_t(key)];
        }
        return false;
    };
    // The runs come mostly in order already: the stretches that do are merged two by two, which keeps the order
    // of equal keys.
    std::vector<size_t> stretches{0};
    for (size_t place = 1; place < runs.size(); ++place) {
        if (before(runs[place], runs[place - 1]))
            stretches.push_back(place);
    }
    while (stretches.size() > 1) {
        std::vector<size_t> merged;
        for (size_t stretch = 0; stretch < stretches.size(); stretch += 2) {
            merged.push_back(stretches[stretch]);
            if (stretch + 1 == stretches.size())
                break;
            const size_t end = stretch + 2 < stretches.size() ? stretches[stretch + 2] : runs.size();
            std::inplace_merge(runs.begin() + qsizetype(stretches[stretch]),
                               runs.begin() + qsizetype(stretches[stretch + 1]), runs.begin() + qsizetype(end), before);
        }
        stretches = std::move(merged);
    }
    if (runs.empty())
        return;
    size_t kept = 0;
    for (size_t place = 1; place < runs.size(); ++place) {
        if (before(runs[kept], runs[place])) {
            if (++kept != place)
                runs[kept] = std::move(runs[place]);
            continue;
        }
        for (const int column : summed)
            runs[place][size_t(column)] = runs[kept][size_t(column)].plus(runs[place][size_t(column)]);
        runs[kept] = std::move(runs[place]);
    }
    runs.resize(kept + 1);
}

} // namespace

ReportTable paymentRecords(Database& db, const Where& where, const QStringList& groupBy, const RecordOrder& order)
{
    std::vector<Gathered> record;
    for (const Field& each : fieldsOf(tables::payhist, recordColumns)) {
        record.push_back({.kind = each.kind,
                          .summed = summedColumns.contains(each.name),
                          .asBytes = Cursor::storedAsBytes(each.kind)});
    }
    std::vector<int> keys;
    for (const QString& column : groupBy)
        keys.push_back(int(recordColumns.indexOf(column)));
    std::vector<int> summed;
    for (const QString& column : summedColumns)
        summed.push_back(int(recordColumns.indexOf(column)));

    ReportTable table;
    table.columns = recordColumns;
    bool gathering = false;
    // A text that stands as it did in the record before shares that record's copy: a contract's number and most
    // parcel numbers and receipt kinds repeat from record to record, and a history's worth of copies is felt.
    std::vector<std::pair<QByteArray, Value>> previousTexts(record.size());
    const auto finish = [&] {
        std::vector<Value>& row = table.rows.emplace_back();
        row.reserve(record.size());
        for (size_t place = 0; place < record.size(); ++place) {
            const Gathered& column = record[place];
            if (column.kind != Value::Kind::Text) {
                row.push_back(Cursor::fromStored(column.kind, column.bytes, column.whole));
                continue;
            }
            auto& [bytes, text] = previousTexts[place];
            if (bytes != column.bytes)
                previousTexts[place] = {column.bytes, Cursor::fromStored(column.kind, column.bytes, 0)};
            row.push_back(text);
        }
    };
    // The lines are read straight through in stored order, which spares seeking each one through a tag, and from
    // the last back, so that the first line read of a run of lines with the same key is the one whose columns the
    // record shows, and the others only add their amounts. A record's lines need not lie together (a correction is
    // written later, after other contracts' lines), nor the records in the key's order, so the runs are then put in
    // order and those of one key summed.
    db.passOver("SELECT " + recordColumns.join(", ") + " FROM payhist NOT INDEXED WHERE " + where.condition
                    + " ORDER BY recno DESC",
                where.values, [&](const Cursor& cursor) {
                    const bool sameRecord = gathering && std::ranges::all_of(keys, [&](int column) {
                                                return record[size_t(column)].same(cursor, column);
                                            });
                    if (sameRecord) {
                        for (const int column : summed)
                            record[size_t(column)].take(cursor, column);
                        return;
                    }
                    if (gathering)
                        finish();
                    for (int column = 0; column < int(record.size()); ++column) {
                        record[size_t(column)].whole = 0;
                        record[size_t(column)].take(cursor, column);
                    }
                    gathering = true;
                });
    if (gathering)
        finish();
    std::ranges::reverse(table.rows);
    mergeRuns(table.rows, keys, summed);

    if (!order.columns.isEmpty()) {
        std::vector<int> places;
        for (const QString& column : order.columns)
            places.push_back(int(recordColumns.indexOf(column)));
        // The first column's key once for each record, not once for each comparison.
        std::vector<std::pair<Value, size_t>> firsts;
        for (size_t place = 0; place < table.rows.size(); ++place) {
            const Value& first = table.rows[place][size_t(places[0])];
            firsts.emplace_back(order.leading > 0 ? Value(first.as<QString>().left(order.leading)) : first, place);
        }
        const auto& rows = table.rows;
        std::ranges::stable_sort(firsts, [&](const auto& a, const auto& b) {
            if (a.first != b.first)
                return a.first < b.first;
            for (size_t place = 1; place < places.size(); ++place) {
                const Value& left = rows[a.second][size_t(places[place])];
                const Value& right = rows[b.second][size_t(places[place])];
                if (left != right)
                    return left < right;
            }
            return false;
        });
        std::vector<std::vector<Value>> ordered;
        ordered.reserve(rows.size());
        for (const auto& [first, place] : firsts)
            ordered.push_back(std::move(table.rows[place]));
        table.rows = std::move(ordered);
    }
    return table;
}

} // namespace velkor
