/*
 * Hands out the next contract number and checks numbers typed by hand. Reading the counter,
 * skipping used numbers and writing the counter back share one transaction.
 */
#include "entry/contract_numbers.h"

#include "base/text.h"

#include "store/contract_tables.h"
#include "store/office_tables.h"
#include <QRegularExpression>

namespace velkor {

QString GetNewContractNumber(Database& db)
{
    Transaction transaction(db);
    const auto common = db.first(tables::ccommon);
    if (!common)
        throw Error(ErrorCode::DatabaseMissing, "The common settings record is missing.");
    const qint64 a = leadingNumber(common->contract.trimmed()) + 1;
    // This is the row stored last, not the one with the greatest number. With the counter at 120
    // and the last contract 125, the candidates are 121 and 126; 126 is tried first, then 127 if
    // it is in use.
    const auto last = db.first(tables::contract, {}, "recno DESC");
    const qint64 b = last ? leadingNumber(last->ctl_no.trimmed()) + 1 : 1;
    qint64 number = std::max(a, b);
    while (contractNumberInUse(db, QString::number(number)))
        ++number;
    const QString result = QString::number(number);
    db.set(tables::ccommon, {}, {{"contract", result}});
    transaction.commit();
    return result;
}

bool contractNumberInUse(Database& db, const QString& number)
{
    return db.count(tables::contract, {"CAST(ctl_no AS INTEGER) = ?", {leadingNumber(number.trimmed())}}) > 0;
}

bool contractNumberTaken(Database& db, const QString& number)
{
    return db.count(tables::contract, {"ctl_no = ?", {number.trimmed()}}) > 0;
}

QString typedContractNumber(const QString& typed)
{
    const QString number = typed.trimmed();
    static const QRegularExpression digits("^[0-9]{1,10}$");
    // The text is trimmed first, so blanks around the digits are accepted but blanks between them
    // are refused.
    if (!digits.match(number).hasMatch())
        throw Refusal("A contract number is made of digits only, at most 10 of them.", "Contract Number", Icon::Stop);
    return number;
}

} // namespace velkor
