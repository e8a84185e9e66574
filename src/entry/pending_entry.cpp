/*
 * Keeps one contract in progress in memory and mirrors it in the pending tables. Editing methods
 * change contract_, parcels_ and taxes_ and then call store(), which rewrites those tables.
 * review() settles the total, setDown() the balance and calculatePayments() the schedule, and each
 * builds on the one before. saveWork() and resume() copy an entry to and from the list tables
 * under its pendingId, and add() turns it into a stored contract.
 */
#include "entry/pending_entry.h"

#include "base/dates.h"
#include "base/text.h"
#include "engine/terms_form.h"
#include "engine/working_copy.h"
#include "entry/contract_numbers.h"
#include "entry/new_contract.h"
#include "store/contract_tables.h"

#include <QDir>

namespace velkor {
namespace {

QString lines(const QStringList& parts)
{
    return parts.join('\r');
}

QString money(Money amount)
{
    return amount.toPlainString();
}

template <class Row>
void replaceAll(Database& db, const Table<Row>& table, const std::vector<Row>& rows)
{
    // The table is emptied and refilled, so this needs the caller's transaction: a failure in
    // between would otherwise lose the rows. Row numbers are cleared on copies, and the rows in
    // memory keep theirs.
    db.remove(table, {});
    for (Row row : rows) {
        row.recno = 0;
        db.insert(table, row);
    }
}

Where ofEntry(const QString& pendingId)
{
    return {"pendingId = ?", {pendingId}};
}

} // namespace

QString frequencyName(int perYear)
{
    // Counts other than 4 and 2 become "Monthly", so a 3 does as well.
    return perYear == 4 ? "Quarterly" : perYear == 2 ? "SemiAnnual" : "Monthly";
}

int frequencyCode(const QString& pay_freq)
{
    return paymentsPerYear(frequencyOf(pay_freq));
}

HeldFile PendingEntry::holdWizard(Session& session)
{
    const QString path = QDir(session.folders.data).filePath("addcontract.lck");
    // The text names the workstation and the user, in the form "DESK2 (anna)".
    const QString me = session.workstation().station.trimmed() + " (" + session.the_user + ")";
    if (auto held = HeldFile::take(path, me))
        return std::move(*held);
    throw Refusal("A contract is being entered at workstation " + HeldFile::holderOf(path)
                      + ". Only one workstation at a time can add contracts; please try again when it has finished.",
                  "Add Contract", Icon::Information);
}

PendingEntry::PendingEntry(Session& session) : session_(session), office_(session.common())
{
    // The wizard keeps its work in the shared pending tables from the start.
    session_.requireRightToChange();
    Database& db = session_.db();
    Transaction transaction(db);
    // A table that never held a row is new, also when the installation made it.
    const bool newTable = !db.hasTable(tables::pendingContract.name)
                          || db.select(tables::pendingContract, {.limit = 1, .withDeleted = true}).empty();
    const std::vector<const TableDefinition*> pendingTables{&tables::pendingContract,    &tables::pendingPropDet,
                                                            &tables::pendingAmtsOwed,    &tables::pendingContractList,
                                                            &tables::pendingPropDetList, &tables::pendingAmtsOwedList};
    // ensure() must come after newTable is worked out, because it creates a missing table. Deleted
    // rows count there too: a table that holds only deleted rows is an emptied one, not a new one.
    for (const TableDefinition* table : pendingTables)
        db.ensure(*table);
    if (db.count(tables::pendingContract) == 0)
        db.insert(tables::pendingContract, freshContract(newTable ? Occasion::NewTable : Occasion::EmptyTable));
    transaction.commit();
    load();
    // A contract from freshContract() has no id yet, so it gets one here and is stored again with
    // it.
    if (contract_.pendingId.trimmed().isEmpty()) {
        contract_.pendingId = newPendingId();
        store();
    }
    // The first two steps are judged by the loaded rows. Calculating and adding are not, so those
    // steps start as not done.
    complete[0] = !contract_.first_name.isEmpty() && !contract_.last_name.isEmpty();
    complete[1] = std::ranges::any_of(parcels_, [](const Parcel& p) { return !p.parcel_no.isEmpty(); })
                  && std::ranges::any_of(taxes_, [](const TaxLine& t) { return t.yr_owed != 0; });
}

void PendingEntry::load()
{
    Database& db = session_.db();
    auto contracts = db.all(tables::pendingContract);
    // The table may be empty by now; the entry then starts from fresh defaults in memory.
    contract_ = contracts.empty() ? freshContract(Occasion::EmptyTable) : contracts.front();
    parcels_ = db.all(tables::pendingPropDet);
    taxes_ = db.all(tables::pendingAmtsOwed);
}

void PendingEntry::store()
{
    session_.requireRightToChange();
    Database& db = session_.db();
    // The three tables are replaced together, so they always describe the same entry. Callers such
    // as saveWork() and storeAs() already have a transaction open when they get here.
    Transaction transaction(db);
    replaceAll(db, tables::pendingContract, std::vector{contract_});
    replaceAll(db, tables::pendingPropDet, parcels_);
    replaceAll(db, tables::pendingAmtsOwed, taxes_);
    transaction.commit();
}

// Builds the defaults from the office's profile and the occasion. The id is left out, and the
// caller sets it.
PendingContract PendingEntry::freshContract(Occasion occasion) const
{
    const QDate today = session_.clock.today();
    const Profile profile(office_.county);
    PendingContract fresh;
    fresh.int_rate = office_.rate;
    fresh.entry_yr = today.year();
    fresh.term_of_ag = 24;
    fresh.num_p = 24;
    fresh.pay_freq = profile.is(Carrowdale) && occasion != Occasion::NewTable ? "Quarterly" : "Monthly";
    if (occasion != Occasion::EmptyTable)
        fresh.userName = session_.the_user;

    const QDate lastOfNext = endOfMonth(today, 1);
    const QDate yearEnd = endOfYear(today);
    struct Dates {
        QDate execution;
        QDate start;
    };
    auto dates = [&]() -> Dates {
        // The order of these tests matters, as the first match wins. An emptied table gets no
        // execution date under any profile, so it is tested before the profiles.
        if (occasion == Occasion::EmptyTable)
            return {{}, profile.is(Fenmark) ? lastOfNext : yearEnd};
        if (profile.is(Fenmark))
            return {today, lastOfNext};
        // On 10 March these profiles get 31 March as execution date and 30 April as payment start,
        // while Fenmark gets 10 March and 30 April.
        if (profile.is(Kestrow | Orvale | Brackwater | Narrowby))
            return {endOfMonth(today), lastOfNext};
        // Tiverane and Carrowdale have dates of their own only on a reset; for a new table they
        // fall through to the end of the year for both dates.
        if (occasion == Occasion::Reset && profile.is(Tiverane))
            return {today, lastOfNext};
        if (occasion == Occasion::Reset && profile.is(Carrowdale))
            return {today, yearEnd};
        return {yearEnd, yearEnd};
    }();
    fresh.execution_ = dates.execution;
    fresh.p_start_da = dates.start;
    return fresh;
}

QString PendingEntry::newPendingId() const
{
    // The moment the entry was started; a second entry within the same second takes the next free second.
    QDateTime moment = session_.clock.now();
    Database& db = session_.db();
    while (true) {
        const QString id = formatTimestamp(moment);
        // The id in hand is excluded as well as the saved ones, so that a reset within the same
        // second still gets a different id. If 10:15:30 is taken, 10:15:31 is tried next.
        if (id != contract_.pendingId && db.count(tables::pendingContractList, ofEntry(id)) == 0)
            return id;
        moment = moment.addSecs(1);
    }
}

void PendingEntry::setOwner(const PendingContract& fields)
{
    PendingContract& c = contract_;
    c.last_name = fields.last_name.trimmed();
    c.first_name = fields.first_name.trimmed();
    c.addr_1 = fields.addr_1.trimmed();
    c.addr_2 = fields.addr_2.trimmed();
    c.city_town = fields.city_town.trimmed();
    c.state = fields.state.trimmed();
    c.zip5 = fields.zip5.trimmed();
    c.zip4 = fields.zip4.trimmed();
    c.phone = fields.phone.trimmed();
    c.wphone = fields.wphone.trimmed();
    c.business = fields.business.trimmed();
    c.email = fields.email.trimmed();
    c.contact = fields.contact.trimmed();
    c.resi_addr = fields.resi_addr.trimmed();
    c.contact_no = fields.contact_no;
    c.execution_ = fields.execution_;
    c.p_start_da = fields.p_start_da;
    c.int_rate = fields.int_rate;
    // Going from name to count and back leaves one of the three standard spellings in the
    // contract.
    c.pay_freq = frequencyName(frequencyCode(fields.pay_freq));
    // The count depends on the frequency set just above, so this line has to follow it.
    c.num_p = paymentsFor(c.term_of_ag, c.pay_freq);
    c.owner = ownerName(c.last_name, c.first_name);
    // The creation amounts follow the present figures for as long as the contract is only pending.
    c.orgtot = c.tot_del_am;
    c.orgdwn = c.down_p;
    c.orgowd = c.owed_aft_d;
    store();
}

int PendingEntry::paymentsFor(int months, const QString& frequency) const
{
    const int count = paymentsOverTerm(months, frequencyOf(frequency));
    // Carrowdale pays one instalment less at any frequency, so a count of 8 becomes 7. The terms
    // form does this only for quarterly payments.
    return Profile(office_.county).is(Carrowdale) ? count - 1 : count;
}

QString PendingEntry::shownFrequency() const
{
    if (Profile(office_.county).is(Carrowdale))
        return "Quarterly";
    static const QStringList known{"Monthly", "Quarterly", "SemiAnnual"};
    for (const QString& each : known) {
        // remove() changes its string, so it works on a copy. "semi annual" matches "SemiAnnual"
        // here, and the standard spelling is returned.
        if (equalIgnoringCase(QString(contract_.pay_freq).remove(' '), each))
            return each;
    }
    return "Monthly";
}

void PendingEntry::setTerm(int months)
{
    contract_.term_of_ag = months;
    // Only the count follows the term. The instalment and the schedule stay as they are until
    // calculatePayments() runs again.
    contract_.num_p = paymentsFor(months, contract_.pay_freq);
    store();
}

void PendingEntry::setFrequency(const QString& frequency)
{
    contract_.pay_freq = frequency;
    contract_.num_p = paymentsFor(contract_.term_of_ag, frequency);
    store();
}

void PendingEntry::setExecutionDate(QDate date)
{
    contract_.execution_ = date;
    // For Tiverane an execution date of 10 March moves the payment start to 30 April. Clearing the
    // date leaves the start alone, and setStartDate() can still change it afterwards.
    if (Profile(office_.county).is(Tiverane) && date.isValid())
        contract_.p_start_da = endOfMonth(date, 1);
    store();
}

void PendingEntry::setStartDate(QDate date)
{
    contract_.p_start_da = date;
    store();
}

void PendingEntry::setRate(Decimal rate)
{
    contract_.int_rate = rate;
    store();
}

void PendingEntry::addParcel(const QString& parcel_no, const QString& town_name, const QString& acct_no,
                             const QString& serial_no, const QString& property_a)
{
    if (parcel_no.trimmed().isEmpty())
        throw Refusal("Please enter a parcel id.", "Error!", Icon::Stop);
    if (town_name.trimmed().isEmpty())
        throw Refusal("Please enter a town.", "Error!", Icon::Stop);
    Parcel parcel;
    parcel.pendingId = contract_.pendingId;
    parcel.userName = session_.the_user;
    parcel.parcel_no = parcel_no.trimmed();
    parcel.town_name = town_name.trimmed();
    parcel.acct_no = acct_no.trimmed();
    parcel.serial_no = serial_no.trimmed();
    // The text is cut to 50 characters before it is trimmed, so blanks at the front count towards
    // the 50.
    parcel.property_a = property_a.left(50).trimmed();
    parcels_.push_back(parcel);
    store();
}

std::vector<size_t> PendingEntry::linesOf(size_t parcel) const
{
    // The result holds positions in taxes_, valid until that vector changes. A parcel index out of
    // range gives an empty list.
    std::vector<size_t> places;
    for (size_t i = 0; i < taxes_.size(); ++i) {
        if (parcel < parcels_.size() && taxes_[i].parcel_no == parcels_[parcel].parcel_no)
            places.push_back(i);
    }
    return places;
}

void PendingEntry::removeParcel(size_t parcel)
{
    if (parcel >= parcels_.size() || parcels_[parcel].parcel_no.isEmpty())
        throw Refusal("Please select a parcel.", "Notice", Icon::Stop);
    // The number is copied because the erase below destroys the parcel it comes from. The parcel's
    // tax lines go with it, so none is left without a parcel.
    const QString id = parcels_[parcel].parcel_no;
    std::erase_if(taxes_, [&](const TaxLine& line) { return line.parcel_no == id; });
    parcels_.erase(parcels_.begin() + qsizetype(parcel));
    // A schedule calculated earlier no longer fits the remaining parcels, so that step has to be
    // done again.
    complete[2] = false;
    store();
}

void PendingEntry::addTaxLine(size_t parcel, int yr_owed, Money tax_owed, Money int_owed, Money other_owed)
{
    if (parcel >= parcels_.size() || parcels_[parcel].parcel_no.isEmpty())
        throw Refusal("Please add a parcel before adding taxes owed.", "Notice", Icon::Stop);
    if (yr_owed == 0)
        throw Refusal("Please enter a taxyear.", "Notice", Icon::Stop);
    if (tax_owed.isZero() && int_owed.isZero() && other_owed.isZero())
        throw Refusal("Please enter an amount owned.", "Notice", Icon::Stop);
    // Wendmere keeps the tax alone. This comes before the line is built, so 100.00 tax with 5.00
    // interest gives a line total of 100.00.
    if (Profile(office_.county).is(Wendmere))
        int_owed = other_owed = Money();
    TaxLine line;
    line.pendingId = contract_.pendingId;
    line.userName = session_.the_user;
    line.parcel_no = parcels_[parcel].parcel_no;
    line.yr_owed = yr_owed;
    line.tax_owed = tax_owed;
    line.int_owed = int_owed;
    line.other_owed = other_owed;
    line.tot_by_yr_ = tax_owed + int_owed + other_owed;
    taxes_.push_back(line);
    // The total is added up anew from all the parcel's lines, the new one included, so it cannot
    // drift away from them.
    Money total;
    for (size_t place : linesOf(parcel))
        total += taxes_[place].tot_by_yr_;
    parcels_[parcel].tot_del_am = total;
    complete[1] = true;
    store();
}

void PendingEntry::removeTaxLine(size_t line)
{
    if (line >= taxes_.size())
        throw Refusal("Please select a tax year line.", "Notice", Icon::Stop);
    // The number must be copied before the erase, as it is still needed to find the parcel whose
    // total changes.
    const QString id = taxes_[line].parcel_no;
    taxes_.erase(taxes_.begin() + qsizetype(line));
    for (Parcel& parcel : parcels_) {
        if (parcel.parcel_no == id) {
            // Starting from zero gives a parcel that lost its last line a total of zero.
            Money total;
            for (const TaxLine& each : taxes_) {
                if (each.parcel_no == id)
                    total += each.tot_by_yr_;
            }
            parcel.tot_del_am = total;
        }
    }
    complete[2] = false;
    store();
}

PendingEntry::Totals PendingEntry::totals() const
{
    return {sum(parcels_, &Parcel::tot_del_am), sum(parcels_, &Parcel::down_payme), sum(parcels_, &Parcel::owed_after),
            sum(parcels_, &Parcel::payment_am)};
}

PendingEntry::Review PendingEntry::review()
{
    // Besides building the texts, this brings the contract's total and balance up to date and
    // stores them, so it must run before setDown() and calculatePayments() can rely on the total.
    const PendingContract& c = contract_;
    Review made;
    QStringList owner;
    if (!c.last_name.isEmpty())
        owner << c.last_name + ", " + c.first_name;
    if (!c.addr_1.isEmpty())
        owner << c.addr_1;
    if (!c.addr_2.isEmpty())
        owner << c.addr_2;
    // The separators for state and zip4 appear only with their value, giving "Town, ST 12345 -
    // 6789" or "Town 12345". trimmed() removes the blanks that empty parts leave at the ends.
    owner << (c.city_town + (c.state.isEmpty() ? "" : ", ") + c.state + " " + c.zip5
              + (c.zip4.isEmpty() ? "" : " - " + c.zip4))
                 .trimmed();
    made.owner = lines(owner);

    QStringList contact;
    if (!c.phone.isEmpty())
        contact << "Phone: " + c.phone;
    if (!c.resi_addr.isEmpty())
        contact << "Residence: " + c.resi_addr;
    if (!c.contact.isEmpty())
        contact << "Second Contact: " + c.contact;
    made.contact = lines(contact);

    made.terms =
        lines({"Execution Date: " + formatDate(c.execution_), "Payment Start Date: " + formatDate(c.p_start_da),
               "Interest Rate: " + c.int_rate.toString(), "Terms of Agremt: " + QString::number(c.term_of_ag),
               "Payment Frequency: " + QString::number(frequencyCode(c.pay_freq)),
               "No. of Payments: " + QString::number(c.num_p)});

    QString text = " ";
    for (const Parcel& parcel : parcels_) {
        std::vector<const TaxLine*> own;
        for (const TaxLine& line : taxes_) {
            if (line.parcel_no.trimmed() == parcel.parcel_no.trimmed())
                own.push_back(&line);
        }
        // The newest year comes first, and lines of the same year keep their order of entry. Only
        // pointers are sorted, so taxes_ itself keeps its order.
        std::ranges::stable_sort(own, std::greater{}, &TaxLine::yr_owed);
        text += "Parcel: " + parcel.parcel_no + "    Total Amount: " + money(parcel.tot_del_am) + '\r';
        if (own.empty())
            text += "NO TAXES ADDED TO THIS PARCEL!\r";
        for (const TaxLine* line : own) {
            // The columns have fixed widths: 20 + 8 for the year and three times 20 + 12 for the
            // amounts, 124 characters in all unless a value is wider than its column.
            text += QString("Taxyear: ").rightJustified(20) + QString::number(line->yr_owed).rightJustified(8)
                    + QString("Tax: ").rightJustified(20) + money(line->tax_owed).rightJustified(12)
                    + QString("Interest: ").rightJustified(20) + money(line->int_owed).rightJustified(12)
                    + QString("Other: ").rightJustified(20) + money(line->other_owed).rightJustified(12) + '\r';
            // Amounts are added only while a parcel's lines are listed, so the total covers what
            // the text shows.
            made.tax += line->tax_owed;
            made.interest += line->int_owed;
            made.other += line->other_owed;
        }
        text += '\r';
    }
    made.parcels = text;
    made.total = made.tax + made.interest + made.other;

    contract_.tot_del_am = made.total;
    // While down payment and balance are both zero, the balance stays zero and calculatePayments()
    // does nothing. Otherwise it is worked out again: a total of 1,000.00 with 250.00 down leaves
    // 750.00.
    if (!contract_.down_p.isZero() || !contract_.owed_aft_d.isZero())
        contract_.owed_aft_d = made.total - std::max(contract_.down_p, Money());
    store();
    return made;
}

void PendingEntry::setDown(Money down)
{
    contract_.down_p = down;
    // A negative down payment counts as zero for the balance, although down_p keeps it until
    // calculatePayments() replaces it.
    contract_.owed_aft_d = contract_.tot_del_am - std::max(down, Money());
    store();
}

void PendingEntry::setDownByPercent()
{
    // An office without a percentage uses 25.00%, so 1,000.00 gives 250.00 down. downCaption() has
    // the same fallback, and the two must agree or the button would announce another percentage
    // than it applies.
    setDown(contract_.tot_del_am.percent(office_.downpamt.isZero() ? Decimal::fromHundredths(2500) : office_.downpamt));
}

QString PendingEntry::downCaption() const
{
    return downButtonCaption(office_.downpamt.isZero() ? Decimal::fromHundredths(2500) : office_.downpamt);
}

Terms PendingEntry::terms() const
{
    const PendingContract& c = contract_;
    return {.my_start_date = c.p_start_da,
            .the_bal = c.owed_aft_d,
            .the_rate = c.int_rate,
            .num_annual_p = frequencyCode(c.pay_freq),
            .the_num_pay = c.num_p,
            .the_freq = c.pay_freq,
            .the_num_parcel = QString::number(parcels_.size()),
            .the_total = c.tot_del_am,
            .the_down = std::max(c.down_p, Money())};
}

bool PendingEntry::calculatePayments()
{
    PendingContract& c = contract_;
    // With nothing to finance the entry stays untouched, and false tells the caller that no
    // schedule was made.
    if (!c.tot_del_am.isPositive() || !c.owed_aft_d.isPositive())
        return false;
    if (!c.p_start_da.isValid())
        throw Refusal("The payment start date is empty!", "Velkor", Icon::Stop);
    // The terms are taken once, with a negative down payment already raised to zero, so the
    // contract, the parcels and the schedule use the same figures.
    const Terms inputs = terms();
    c.down_p = inputs.the_down;
    // The down payment is shared before camortit() runs, because that call takes the same parcels.
    shareDownPayment(parcels_, inputs.the_down, c.tot_del_am, inputs.the_rate, inputs.num_annual_p, inputs.the_num_pay);
    amort_ = camortit(inputs, c.ctl_no, parcels_, office_, session_.clock.today()).amort;
    // The instalment is read from the first schedule row, so the contract and its schedule show
    // the same amount.
    c.payment_am = amort_.empty() ? Money() : amort_.front().payment;
    complete[2] = true;
    store();
    return true;
}

void PendingEntry::saveWork()
{
    session_.requireRightToChange();
    if (contract_.first_name.trimmed().isEmpty() || contract_.last_name.trimmed().isEmpty())
        throw Refusal("Please enter a first and last name in order to save the pending contract.", "Can Not Save",
                      Icon::Warning);
    if (contract_.pendingId.isEmpty())
        contract_.pendingId = newPendingId();
    // The rows are stamped with the id and the user before storing, because resume() finds parcels
    // and taxes by this id alone.
    const QString id = contract_.pendingId;
    contract_.userName = session_.the_user;
    for (Parcel& parcel : parcels_)
        parcel.pendingId = id, parcel.userName = session_.the_user;
    for (TaxLine& line : taxes_)
        line.pendingId = id, line.userName = session_.the_user;

    Database& db = session_.db();
    Transaction transaction(db);
    store();
    // An earlier copy under the same id is removed first, so saving twice replaces it instead of
    // doubling it. The shared transaction keeps the old copy if an insert fails.
    removeSavedCopy(id);
    for (PendingContract row : std::vector{contract_})
        row.recno = 0, db.insert(tables::pendingContractList, row);
    for (Parcel row : parcels_)
        row.recno = 0, db.insert(tables::pendingPropDetList, row);
    for (TaxLine row : taxes_)
        row.recno = 0, db.insert(tables::pendingAmtsOwedList, row);
    transaction.commit();
}

std::vector<PendingEntry::Saved> PendingEntry::savedWork()
{
    std::vector<Saved> saved;
    for (const PendingContract& row : session_.db().all(tables::pendingContractList, {"first_name IS NOT NULL"})) {
        // The query leaves out missing names, and this test leaves out names made only of blanks.
        if (!row.first_name.trimmed().isEmpty())
            saved.push_back({row.first_name, row.last_name, row.userName, row.pendingId});
    }
    return saved;
}

void PendingEntry::resume(const QString& pendingId)
{
    session_.requireRightToChange();
    Database& db = session_.db();
    auto contracts = db.all(tables::pendingContractList, ofEntry(pendingId));
    // The refusal comes before a field is changed, so the entry in hand survives it.
    if (contracts.empty())
        throw Refusal("That saved work is no longer there; another workstation may have deleted it.", "Information",
                      Icon::Information);
    contract_ = contracts.front();
    // The rows are read, not moved: the saved copy stays in the list until it is replaced, deleted
    // or added as a contract.
    parcels_ = db.all(tables::pendingPropDetList, ofEntry(pendingId));
    taxes_ = db.all(tables::pendingAmtsOwedList, ofEntry(pendingId));
    added_ = false;
    // Only the owner step is judged by the saved data; the later steps have to be gone through
    // again.
    complete = {!contract_.first_name.isEmpty() && !contract_.last_name.isEmpty(), false, false, false};
    store();
}

void PendingEntry::removeSavedCopy(const QString& pendingId)
{
    // The callers check the right to change and hold the transaction; neither happens here.
    Database& db = session_.db();
    db.remove(tables::pendingContractList, ofEntry(pendingId));
    db.remove(tables::pendingPropDetList, ofEntry(pendingId));
    db.remove(tables::pendingAmtsOwedList, ofEntry(pendingId));
}

void PendingEntry::deleteSaved(const QString& pendingId)
{
    session_.requireRightToChange();
    Transaction transaction(session_.db());
    removeSavedCopy(pendingId);
    transaction.commit();
}

void PendingEntry::deleteAllSaved()
{
    session_.requireRightToChange();
    Database& db = session_.db();
    Transaction transaction(db);
    // Only the list tables are emptied, so the entry in hand stays in the pending tables.
    db.remove(tables::pendingContractList, {});
    db.remove(tables::pendingPropDetList, {});
    db.remove(tables::pendingAmtsOwedList, {});
    transaction.commit();
}

void PendingEntry::reset()
{
    session_.requireRightToChange();
    // The id is drawn while contract_ still holds the old one, because newPendingId() avoids that
    // one.
    const QString id = newPendingId();
    contract_ = freshContract(Occasion::Reset);
    contract_.pendingId = id;
    parcels_.clear();
    taxes_.clear();
    amort_.clear();
    added_ = false;
    complete = {};
    store();
}

void PendingEntry::add(const QString& number)
{
    session_.requireRightToChange();
    Database& db = session_.db();
    Transaction transaction(db);
    // The check shares the transaction with the insert below, so both see the same stored
    // contracts.
    if (contractNumberInUse(db, number))
        throw Refusal("This contract number is already in use. Please enter a different number.",
                      "Contract Number In Use", Icon::Stop);
    // The counter takes the number given, so after 130 GetNewContractNumber() goes on from 131.
    db.set(tables::ccommon, {}, {{"contract", number}});

    // The entry changes only once it is stored, so that a failure leaves it as it was.
    const auto before = std::tuple(contract_, parcels_, taxes_);
    try {
        storeAs(number);
    } catch (...) {
        std::tie(contract_, parcels_, taxes_) = before;
        throw;
    }
    transaction.commit();
    // The step is marked as done only after the commit, so a failed store does not show the
    // contract as added.
    complete[3] = true;
    added_ = true;
}

void PendingEntry::storeAs(const QString& number)
{
    // The pending rows keep their own row numbers; the stored ones get theirs.
    Contract contract = contract_;
    std::vector<Parcel> parcels = parcels_;
    std::vector<TaxLine> taxes = taxes_;
    storeNewContract(session_.db(), number, contract, parcels, taxes);
    // Only the Contract part is assigned; what PendingContract adds to it stays, and
    // removeSavedCopy() below needs the pendingId.
    static_cast<Contract&>(contract_) = contract;
    contract_.recno = 0;
    // storeNewContract() keeps the order and number of the rows, so they can be matched by
    // position.
    for (size_t i = 0; i < parcels.size(); ++i)
        parcels_[i] = parcels[i], parcels_[i].recno = 0;
    for (size_t i = 0; i < taxes.size(); ++i)
        taxes_[i] = taxes[i], taxes_[i].recno = 0;
    // The saved copy goes in the same transaction, so a contract that has been added cannot be
    // resumed from the list.
    removeSavedCopy(contract_.pendingId);
    store();
}

bool PendingEntry::import(const UnpaidParcel& parcel, const ImportedOwner& owner, const QString& parcel_no,
                          const QString& town_name)
{
    // The reset discards the entry in hand and draws the new id that the rows below carry.
    reset();
    PendingContract& c = contract_;
    c.first_name = owner.first_name;
    c.last_name = owner.last_name;
    c.contact = owner.contact;
    c.addr_1 = owner.addr_1;
    c.addr_2 = owner.addr_2;
    c.city_town = owner.city_town;
    c.state = owner.state;
    c.zip5 = owner.zip5;
    c.owner = ownerName(c.last_name, c.first_name);
    complete[0] = true;
    for (const UnpaidParcel::Year& year : parcel.years) {
        // A year counts only when tax and interest together are above zero; another amount by
        // itself does not bring it in.
        if (!(year.tax + year.interest).isPositive())
            continue;
        taxes_.push_back({.parcel_no = parcel_no,
                          .yr_owed = year.year,
                          .tax_owed = year.tax,
                          .int_owed = year.interest,
                          .other_owed = year.other,
                          .tot_by_yr_ = year.tax + year.interest + year.other,
                          .pendingId = c.pendingId,
                          .userName = session_.the_user});
        complete[1] = true;
    }
    const Money total = sum(taxes_, &TaxLine::tot_by_yr_);
    // A total of 1,200.00 at 25% gives 300.00 down and 900.00 owed. The single parcel and the
    // contract get the same three figures.
    const Money down = total.percent(office_.downpamt.isZero() ? Decimal::fromHundredths(2500) : office_.downpamt);
    parcels_.push_back({.parcel_no = parcel_no,
                        .town_name = town_name,
                        .tot_del_am = total,
                        .down_payme = down,
                        .owed_after = total - down,
                        .pendingId = c.pendingId,
                        .userName = session_.the_user});
    c.tot_del_am = total;
    c.down_p = down;
    c.owed_aft_d = total - down;
    store();
    // The only parcel carries the whole instalment. It is set after calculatePayments() has stored
    // the entry, so the store below is needed to keep it.
    if (calculatePayments())
        parcels_.front().payment_am = c.payment_am;
    store();
    // False means that nothing is owed, but the entry has been reset and holds the owner and
    // parcel all the same.
    return !total.isZero();
}

ContractPapers PendingEntry::papers() const
{
    ContractPapers made{office_, contract_, parcels_, taxes_, {}};
    // Without a positive balance the papers keep an empty schedule. The one built here goes into
    // the papers only, and amort_ stays as it is.
    if (made.temp_con.owed_aft_d.isPositive())
        made.amort = camortit(terms(), contract_.ctl_no, parcels_, office_, session_.clock.today()).amort;
    return made;
}

} // namespace velkor
