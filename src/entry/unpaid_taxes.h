#pragma once

#include "base/money.h"
#include "store/database.h"
#include "store/office_tables.h"

#include <QStringList>

#include <array>
#include <vector>

namespace velkor {

// The tax files of the customer's unpaid-tax program, in the unpaid data folder: `unpaid` (the serial list, read for
// Kestrow), `taxbase` and `taxphist` (the parcels and their tax history, read for everyone else). They are only ever
// read, and read whole: a county's files are small enough to search in memory at once.

/// A row of the serial list: one parcel and tax year.
struct SerialListRow {
    QString town_name; ///< two-character town code
    QString sbl;       ///< tax map number
    QString owner1;
    QString owner2;
    std::array<QString, 4> addr;
    int pidyr = 0; ///< tax year
    Money coamt;   ///< tax
    Money interest;
    Money fee;

    /// The town code in capitals followed by the tax map number, as the search answers.
    [[nodiscard]] QString key() const { return town_name.trimmed().toUpper() + sbl.trimmed(); }
};

/// A row of `taxbase`: one parcel.
struct TaxbaseRow {
    QString seq; ///< SWIS code followed by the print key
    QString swiss;
    QString printkey;
    QString acntno;
    QString owner;
    std::array<QString, 4> address;

    [[nodiscard]] QString key() const { return swiss.trimmed().toUpper() + printkey.trimmed(); }
};

/// A row of `taxphist`: some of one parcel's taxes of one year.
struct TaxHistoryRow {
    QString seq;
    int taxyear = 0;
    Money totaltax;
    Money penalty;
    Money serviceChg;
    Money fees;
};

/// One parcel of the unpaid-tax files, whichever they were.
struct UnpaidParcel {
    QString town;      ///< town code, or SWIS code
    QString mapNumber; ///< tax map number, or print key
    QString owner1;
    QString owner2;
    std::array<QString, 4> address;
    struct Year {
        int year = 0;
        Money tax;
        Money interest;
        Money other;
    };
    std::vector<Year> years; ///< newest first
};

/// The files of one unpaid data folder. Refused, with nothing read, when the folder is not set or a file is missing
/// or cannot be read.
class UnpaidTaxFiles {
public:
    explicit UnpaidTaxFiles(const QString& folder);

    [[nodiscard]] std::vector<SerialListRow> serialList() const;
    [[nodiscard]] std::vector<TaxbaseRow> taxbase() const;
    [[nodiscard]] std::vector<TaxHistoryRow> taxHistory() const;

private:
    [[nodiscard]] QString path(const QString& table) const;

    QString folder_;
};

/// The serial list after a search: the rows in the order searched by, each parcel once with its latest tax year,
/// and the row found: the first whose key is at or after the text; the end (the row count) when none is.
struct SerialListSearch {
    std::vector<SerialListRow> rows;
    size_t found = 0;
};
[[nodiscard]] SerialListSearch searchSerialList(const std::vector<SerialListRow>& rows, const QString& text,
                                                bool byOwner);

/// The parcels whose key begins with the text, blanks removed, or whose owner begins with it, in the file's order.
[[nodiscard]] std::vector<TaxbaseRow> searchTaxbase(const std::vector<TaxbaseRow>& rows, const QString& text,
                                                    bool byOwner);

/// The chosen parcel of the serial list, by its key, with every year it owes.
[[nodiscard]] UnpaidParcel serialListParcel(const std::vector<SerialListRow>& rows, const QString& key);
/// The chosen parcel of `taxbase` with its history, summed per tax year.
[[nodiscard]] UnpaidParcel taxbaseParcel(const std::vector<TaxbaseRow>& parcels,
                                         const std::vector<TaxHistoryRow>& history, const QString& key);

/// The owner as the wizard's owner page takes it from the files.
struct ImportedOwner {
    QString first_name;
    QString last_name;
    QString contact;
    QString addr_1;
    QString addr_2;
    QString city_town;
    QString state;
    QString zip5;
};
/// The last name is the owner's first word, the first name the rest; an owner of one word is all last name. A first
/// address line that is no street or post-office box names a second contact. City, state and ZIP are found in the
/// lines below it.
[[nodiscard]] ImportedOwner importedOwner(const UnpaidParcel& parcel);

/// The town of a serial-list parcel, by the unpaid-tax program's short town code, any case.
[[nodiscard]] std::optional<Municipality> municipalityByTown(Database& db, const QString& town);
/// The town of a tax-base parcel, by its municipal code.
[[nodiscard]] std::optional<Municipality> municipalityByCode(Database& db, qint64 swis_code);

} // namespace velkor
