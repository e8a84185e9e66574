#include "admin/fenmark.h"

#include "engine/special_update.h"

namespace velkor {

bool convertFenmarkData(Session& session)
{
    session.requireRightToChange();
    const Column* number = findColumn(session.db().columnsOf(tables::contract.name), "ctl_no");
    const bool current = number && number->type.kind == Value::Kind::Text && number->type.width == 10;
    if (current)
        return false;
    specialUpdate(session.db(), session.workstationDb());
    return true;
}

int upperCaseNames(Session& session)
{
    session.requireRightToChange();
    Database& db = session.db();
    Transaction transaction(db);
    int changed = 0;
    for (const Contract& contract : db.all(tables::contract)) {
        Contract after = contract;
        for (QString* text : {&after.last_name, &after.first_name, &after.owner, &after.contact, &after.addr_1,
                              &after.addr_2, &after.city_town, &after.state, &after.contact_no, &after.resi_addr})
            *text = text->toUpper();
        if (after != contract) {
            db.update(tables::contract, contract, after);
            ++changed;
        }
    }
    transaction.commit();
    return changed;
}

void fillOriginalAmounts(Session& session)
{
    session.requireRightToChange();
    Database& db = session.db();
    Transaction transaction(db);
    for (const Contract& contract : db.all(tables::contract)) {
        Contract after = contract;
        after.orgtot = contract.tot_del_am;
        after.orgdwn = contract.down_p;
        after.orgowd = contract.owed_aft_d;
        db.update(tables::contract, contract, after);
    }
    for (const Parcel& parcel : db.all(tables::prop_det)) {
        Parcel after = parcel;
        after.orgtot = parcel.tot_del_am;
        after.orgdwn = parcel.down_payme;
        after.orgowd = parcel.owed_after;
        db.update(tables::prop_det, parcel, after);
    }
    transaction.commit();
}

std::vector<PaymentLine> latePenaltyLines(Session& session)
{
    return session.db().all(tables::payhist, {"ifnull(penalty_la, 0) <> 0 AND ifnull(prin_rcvd, 0) + "
                                              "ifnull(int_rcvd, 0) + ifnull(penalty_la, 0) = ifnull(tot_rcvd, 0)"});
}

Report latePenaltyReport(const std::vector<PaymentLine>& lines)
{
    return {"cpayhisttmp", reportTable(tables::payhist, lines), {}};
}

int fixLatePenaltyLines(Session& session, const std::vector<PaymentLine>& lines)
{
    session.requireRightToChange();
    Transaction transaction(session.db());
    for (const PaymentLine& line : lines) {
        PaymentLine after = line;
        after.int_rcvd += line.penalty_la;
        session.db().update(tables::payhist, line, after);
    }
    transaction.commit();
    return int(lines.size());
}

} // namespace velkor
