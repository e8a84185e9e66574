/*
 * Reads the unpaid-tax tables, searches their rows and turns a picked key into a parcel with its
 * yearly amounts and an owner with a split-up address. Each reading method locates its file and
 * copies the fields into plain rows; nothing is cached, so each call reads the file again. The
 * searches and parcel builders work purely on those rows, and a key has to be looked up in rows
 * from the same table it came from. Both builders give the same parcel type, with the newest year
 * first, so the owner import need not know the source.
 */
#include "entry/unpaid_taxes.h"

#include "base/error.h"
#include "base/text.h"
#include "store/dbf_reader.h"

#include <QDir>
#include <QRegularExpression>

namespace velkor {
namespace {

Money money(const Value& value)
{
    return value.as<Money>();
}

int whole(const Value& value)
{
    return int(value.as<Decimal>().hundredths() / 100);
}

/// Reads the named fields of every row of a file that is not marked deleted, naming the file in the message when
/// it cannot.
template <class Row>
std::vector<Row> readAll(const QString& path, const QString& table, const QStringList& names,
                         const std::function<Row(const std::vector<Value>&)>& make)
{
    try {
        DbfReader reader(path);
        std::vector<int> places;
        // Positions are looked up once, before the rows. The values keep the order of the names,
        // so the functions that build a row depend on that order: v[8] is the ninth name.
        for (const QString& name : names)
            places.push_back(reader.place(name));
        std::vector<Row> rows;
        // One vector is refilled for each record, so a row must copy what it keeps from it.
        std::vector<Value> values(places.size());
        while (reader.next()) {
            if (reader.isDeleted())
                continue;
            for (size_t i = 0; i < places.size(); ++i)
                values[i] = reader.value(places[i]);
            rows.push_back(make(values));
        }
        return rows;
    } catch (const Error& error) {
        // The error is turned into a refusal that names the table. A file that is not found is
        // refused earlier, because path() runs before this function is entered.
        throw Refusal(QString("The unpaid-tax file %1 cannot be read: %2").arg(table, error.what()),
                      "Unpaid Parcel Search", Icon::Stop);
    }
}

} // namespace

UnpaidTaxFiles::UnpaidTaxFiles(const QString& folder) : folder_(folder.trimmed())
{
    if (folder_.isEmpty())
        throw Refusal("Please set the Unpaid Directory in order to use this function.", "Setup Unpaid Directory",
                      Icon::Stop);
}

QString UnpaidTaxFiles::path(const QString& table) const
{
    QString folder = folder_;
    // A folder entered as D:\tax\data becomes D:/tax/data, the separator QDir works with. The
    // refusal below still shows the folder as it was set.
    folder.replace('\\', '/');
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        // Names are compared without regard to case, so UNPAID.DBF is found even where the file
        // system tells cases apart.
        if (name.compare(table + ".dbf", Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    throw Refusal(QString("The unpaid-tax file %1 is not in the unpaid data folder %2.").arg(table, folder_),
                  "Unpaid Parcel Search", Icon::Stop);
}

std::vector<SerialListRow> UnpaidTaxFiles::serialList() const
{
    return readAll<SerialListRow>(path("unpaid"), "unpaid",
                                  {"town_name", "sbl", "owner1", "owner2", "addr1", "addr2", "addr3", "addr4", "pidyr",
                                   "coamt", "interest", "fee"},
                                  [](const std::vector<Value>& v) {
                                      return SerialListRow{
                                          v[0].toString(),
                                          v[1].toString(),
                                          v[2].toString(),
                                          v[3].toString(),
                                          {v[4].toString(), v[5].toString(), v[6].toString(), v[7].toString()},
                                          whole(v[8]),
                                          money(v[9]),
                                          money(v[10]),
                                          money(v[11])};
                                  });
}

std::vector<TaxbaseRow> UnpaidTaxFiles::taxbase() const
{
    return readAll<TaxbaseRow>(
        path("taxbase"), "taxbase",
        {"seq", "swiss", "printkey", "acntno", "owner", "address_1", "address_2", "address_3", "address_4"},
        [](const std::vector<Value>& v) {
            return TaxbaseRow{v[0].toString(), v[1].toString(),
                              v[2].toString(), v[3].toString(),
                              v[4].toString(), {v[5].toString(), v[6].toString(), v[7].toString(), v[8].toString()}};
        });
}

std::vector<TaxHistoryRow> UnpaidTaxFiles::taxHistory() const
{
    return readAll<TaxHistoryRow>(path("taxphist"), "taxphist",
                                  {"seq", "taxyear", "totaltax", "penalty", "servicechg", "fees"},
                                  [](const std::vector<Value>& v) {
                                      // The tax year is converted from text here, and text that is
                                      // not a number gives year 0.
                                      return TaxHistoryRow{v[0].toString(), v[1].toString().trimmed().toInt(),
                                                           money(v[2]),     money(v[3]),
                                                           money(v[4]),     money(v[5])};
                                  });
}

SerialListSearch searchSerialList(const std::vector<SerialListRow>& rows, const QString& text, bool byOwner)
{
    // Each parcel once, by its latest tax year; the keys are made once, not at every comparison.
    struct Keyed {
        QString parcel;
        QString order;
        const SerialListRow* row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (const SerialListRow& row : rows)
        keyed.push_back({row.key(), byOwner ? row.owner1.trimmed().toUpper() : QString(), &row});
    // Rows of one parcel end up side by side with the latest year in front. std::ranges::unique
    // drops neighbours and keeps the first, so of the years 2019 and 2021 the row of 2021 stays.
    std::ranges::sort(keyed, [](const Keyed& a, const Keyed& b) {
        const int compared = a.parcel.compare(b.parcel);
        return compared != 0 ? compared < 0 : a.row->pidyr > b.row->pidyr;
    });
    auto repeated = std::ranges::unique(keyed, {}, &Keyed::parcel);
    keyed.erase(repeated.begin(), repeated.end());
    // The sort is stable, so parcels with the same owner name remain in parcel order.
    if (byOwner)
        std::ranges::stable_sort(keyed, {}, &Keyed::order);
    const QString wanted = text.trimmed().toUpper();
    // The binary search needs the list sorted by the same key it compares. "SM" among ADAMS, SMITH
    // and YOUNG gives 1, the first name not below it; a text after all of them gives the size of
    // the list.
    const auto found = size_t(
        std::ranges::lower_bound(keyed, wanted, {}, [byOwner](const Keyed& k) { return byOwner ? k.order : k.parcel; })
        - keyed.begin());
    std::vector<SerialListRow> shown;
    shown.reserve(keyed.size());
    for (const Keyed& each : keyed)
        shown.push_back(*each.row);
    return {std::move(shown), found};
}

std::vector<TaxbaseRow> searchTaxbase(const std::vector<TaxbaseRow>& rows, const QString& text, bool byOwner)
{
    QString wanted = text.trimmed().toUpper();
    // Blanks inside a typed number are removed, so "1234 56" looks for 123456. An owner's name
    // keeps its blanks.
    if (!byOwner)
        wanted.remove(' ');
    std::vector<TaxbaseRow> found;
    for (const TaxbaseRow& row : rows) {
        const QString key = byOwner ? row.owner.trimmed().toUpper() : row.seq.trimmed().toUpper();
        // An empty search text is a prefix of every key and so finds all rows.
        if (key.startsWith(wanted))
            found.push_back(row);
    }
    return found;
}

UnpaidParcel serialListParcel(const std::vector<SerialListRow>& rows, const QString& key)
{
    // The key is the first two characters of the town followed by the map number: "AB12.-1-3"
    // splits into "AB" and "12.-1-3".
    const QString town = key.left(2);
    const QString map = key.mid(2);
    std::vector<const SerialListRow*> own;
    for (const SerialListRow& row : rows) {
        if (row.town_name.toUpper().left(2) == town && withoutTrailingBlanks(row.sbl) == withoutTrailingBlanks(map))
            own.push_back(&row);
    }
    // After this sort the front row is the latest year, and the owner and address are taken from
    // it. A key that matches no row gives an empty parcel.
    std::ranges::stable_sort(own, std::greater{}, &SerialListRow::pidyr);
    UnpaidParcel parcel;
    if (own.empty())
        return parcel;
    const SerialListRow& first = *own.front();
    parcel = {first.town_name.trimmed().toUpper(), first.sbl.trimmed(), first.owner1, first.owner2, first.addr, {}};
    for (const SerialListRow* row : own)
        parcel.years.push_back({row->pidyr, row->coamt, row->interest, row->fee});
    return parcel;
}

UnpaidParcel taxbaseParcel(const std::vector<TaxbaseRow>& parcels, const std::vector<TaxHistoryRow>& history,
                           const QString& key)
{
    UnpaidParcel parcel;
    // The sequence number is trimmed before the comparison, so the key has to come without blanks
    // around it.
    const auto found = std::ranges::find(parcels, key, [](const TaxbaseRow& row) { return row.seq.trimmed(); });
    if (found == parcels.end())
        return parcel;
    // This table has a single owner field, which fills both owner places.
    parcel = {found->swiss.trimmed(), found->printkey.trimmed(), found->owner, found->owner, found->address, {}};
    // The map is ordered from the greatest year down and gathers several history rows into one
    // year: two rows of 2020 with taxes of 500.00 and 250.00 become one year with 750.00. Service
    // charges and fees are added together as the other amount.
    std::map<int, UnpaidParcel::Year, std::greater<>> years;
    for (const TaxHistoryRow& row : history) {
        if (row.seq.trimmed() != key)
            continue;
        UnpaidParcel::Year& year = years[row.taxyear];
        year.year = row.taxyear;
        year.tax += row.totaltax;
        year.interest += row.penalty;
        year.other += row.serviceChg + row.fees;
    }
    for (const auto& [number, year] : years)
        parcel.years.push_back(year);
    return parcel;
}

ImportedOwner importedOwner(const UnpaidParcel& parcel)
{
    ImportedOwner owner;
    const QString name = parcel.owner1.trimmed();
    const qsizetype blank = name.indexOf(' ');
    // The first word is taken as the last name and the rest as the first name, so "SMITH JOHN A"
    // gives SMITH and "JOHN A". A single word is a last name alone.
    owner.last_name = blank < 0 ? name : name.left(blank);
    owner.first_name = blank < 0 ? QString() : name.mid(blank + 1).trimmed();

    std::array<QString, 4> lines;
    for (size_t i = 0; i < 4; ++i)
        lines[i] = parcel.address[i].trimmed();
    const bool street = !lines[0].isEmpty() && (lines[0].front().isDigit() || lines[0].toUpper().startsWith("PO"));
    if (street) {
        owner.contact = parcel.owner2.trimmed();
    } else {
        owner.contact = lines[0];
        lines = {lines[1], lines[2], lines[3], QString()};
    }

    // In "ANYTOWN, NY 12345" the first pattern matches up to the blank after the state, and the
    // part before the comma is the city. The second finds " NY " and the third 12345.
    static const QRegularExpression cityLine(R"(^.*,\s+\D{2}\s)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression stateWord(R"(\s\D{2}\s)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression zip(R"(\d{5})");
    for (size_t i = 1; i < 4; ++i) {
        bool matched = false;
        if (owner.city_town.isEmpty()) {
            if (const auto m = cityLine.match(lines[i]); m.hasMatch()) {
                owner.city_town = m.captured().section(',', 0, 0).trimmed();
                matched = true;
            }
        }
        if (owner.state.isEmpty()) {
            if (const auto m = stateWord.match(lines[i]); m.hasMatch()) {
                owner.state = m.captured().trimmed();
                matched = true;
            }
        }
        if (owner.zip5.isEmpty()) {
            if (const auto m = zip.match(lines[i]); m.hasMatch()) {
                owner.zip5 = m.captured();
                matched = true;
            }
        }
        // A line that gave any part is emptied, so the city line does not turn up again as the
        // second address line.
        if (matched)
            lines[i].clear();
    }
    owner.addr_1 = lines[0];
    owner.addr_2 = lines[1];
    return owner;
}

std::optional<Municipality> municipalityByTown(Database& db, const QString& town)
{
    // Both sides are trimmed and upper-cased, so blanks and case do not keep a town from being
    // found.
    return db.first(tables::swis, {"upper(trim(town)) = ?", {town.trimmed().toUpper()}});
}

std::optional<Municipality> municipalityByCode(Database& db, qint64 swis_code)
{
    return db.first(tables::swis, {"swis_code = ?", {swis_code}});
}

} // namespace velkor
