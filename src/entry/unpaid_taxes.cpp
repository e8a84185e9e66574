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

using FieldOf = std::function<Value(const char*)>;

/// Reads every row of a file that is not marked deleted, naming the file in the message when it cannot.
template <class Row>
std::vector<Row> readAll(const QString& path, const QString& table,
                         const std::function<Row(DbfReader&, const std::function<Value(const char*)>&)>& make)
{
    try {
        DbfReader reader(path);
        std::map<QString, int> places;
        auto field = [&](const char* name) -> Value {
            auto found = places.find(name);
            if (found == places.end())
                found = places.emplace(name, reader.place(name)).first;
            return reader.value(found->second);
        };
        std::vector<Row> rows;
        while (reader.next()) {
            if (!reader.isDeleted())
                rows.push_back(make(reader, field));
        }
        return rows;
    } catch (const Error& error) {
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
    folder.replace('\\', '/');
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (name.compare(table + ".dbf", Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    throw Refusal(QString("The unpaid-tax file %1 is not in the unpaid data folder %2.").arg(table, folder_),
                  "Unpaid Parcel Search", Icon::Stop);
}

std::vector<SerialListRow> UnpaidTaxFiles::serialList() const
{
    return readAll<SerialListRow>(path("unpaid"), "unpaid", [](DbfReader&, const FieldOf& field) {
        return SerialListRow{field("town_name").toString(),
                             field("sbl").toString(),
                             field("owner1").toString(),
                             field("owner2").toString(),
                             {field("addr1").toString(), field("addr2").toString(), field("addr3").toString(),
                              field("addr4").toString()},
                             whole(field("pidyr")),
                             money(field("coamt")),
                             money(field("interest")),
                             money(field("fee"))};
    });
}

std::vector<TaxbaseRow> UnpaidTaxFiles::taxbase() const
{
    return readAll<TaxbaseRow>(path("taxbase"), "taxbase", [](DbfReader&, const FieldOf& field) {
        return TaxbaseRow{field("seq").toString(),
                          field("swiss").toString(),
                          field("printkey").toString(),
                          field("acntno").toString(),
                          field("owner").toString(),
                          {field("address_1").toString(), field("address_2").toString(), field("address_3").toString(),
                           field("address_4").toString()}};
    });
}

std::vector<TaxHistoryRow> UnpaidTaxFiles::taxHistory() const
{
    return readAll<TaxHistoryRow>(path("taxphist"), "taxphist", [](DbfReader&, const FieldOf& field) {
        return TaxHistoryRow{field("seq").toString(),    field("taxyear").toString().trimmed().toInt(),
                             money(field("totaltax")),   money(field("penalty")),
                             money(field("servicechg")), money(field("fees"))};
    });
}

SerialListSearch searchSerialList(std::vector<SerialListRow> rows, const QString& text, bool byOwner)
{
    const QString wanted = text.trimmed().toUpper();
    auto keyOf = [byOwner](const SerialListRow& row) { return byOwner ? row.owner1.trimmed().toUpper() : row.key(); };
    // Each parcel once, by its latest tax year.
    std::ranges::stable_sort(rows, [](const SerialListRow& a, const SerialListRow& b) {
        return std::pair(a.key(), b.pidyr) < std::pair(b.key(), a.pidyr);
    });
    auto repeated = std::ranges::unique(rows, {}, &SerialListRow::key);
    rows.erase(repeated.begin(), repeated.end());
    std::ranges::stable_sort(rows, {}, keyOf);
    const auto found = size_t(std::ranges::lower_bound(rows, wanted, {}, keyOf) - rows.begin());
    return {std::move(rows), found};
}

std::vector<TaxbaseRow> searchTaxbase(const std::vector<TaxbaseRow>& rows, const QString& text, bool byOwner)
{
    QString wanted = text.trimmed().toUpper();
    if (!byOwner)
        wanted.remove(' ');
    std::vector<TaxbaseRow> found;
    for (const TaxbaseRow& row : rows) {
        const QString key = byOwner ? row.owner.trimmed().toUpper() : row.seq.trimmed().toUpper();
        if (key.startsWith(wanted))
            found.push_back(row);
    }
    return found;
}

UnpaidParcel serialListParcel(const std::vector<SerialListRow>& rows, const QString& key)
{
    const QString town = key.left(2);
    const QString map = key.mid(2);
    std::vector<const SerialListRow*> own;
    for (const SerialListRow& row : rows) {
        if (row.town_name.toUpper().left(2) == town && withoutTrailingBlanks(row.sbl) == withoutTrailingBlanks(map))
            own.push_back(&row);
    }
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
    const auto found = std::ranges::find(parcels, key, [](const TaxbaseRow& row) { return row.seq.trimmed(); });
    if (found == parcels.end())
        return parcel;
    parcel = {found->swiss.trimmed(), found->printkey.trimmed(), found->owner, found->owner, found->address, {}};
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
        if (matched)
            lines[i].clear();
    }
    owner.addr_1 = lines[0];
    owner.addr_2 = lines[1];
    return owner;
}

} // namespace velkor
