/*
 * Edits one contract held in a working copy: owner fields, parcels, taxes owed, payment
 * calculation and printing. Owner fields are copied into the working copy as each is left and
 * again before saving or leaving, while parcel and tax changes go through the editor, after which
 * the grid is filled again from the working copy. The step buttons are enabled as the work
 * proceeds: taxes open step 4, a save opens step 5, and the calculation opens step 6. The saved
 * flags in the working copy are cleared on changes, and the editor is asked about unsaved work on
 * the way out.
 */
#include "entry/screens/pending_contract_screen.h"

#include "engine/screens/payment_calculation_screen.h"
#include "entry/screens/contract_number_dialog.h"
#include "entry/screens/taxes_owed_screens.h"

#include <QPlainTextEdit>

namespace velkor {

PendingContractScreen::PendingContractScreen(Desk desk, WorkingCopy& copy)
    : Screen(desk.window, "cadd", "form cadd"), desk_(desk), copy_(copy), editor_(desk.session, copy)
{
    // Builds a text field bound to one contract column and records the pair in owner_, from which
    // takeOwner later reads all fields back.
    auto text = [this](const char* name, int limit, QString Contract::*column,
                       TextField::Form form = TextField::Capitals) {
        auto* field = new TextField(limit, form, copy_.temp_con.*column);
        field->setObjectName(name);
        owner_.emplace_back(field, column);
        field->onLeft([this, field, column] {
            // Leaving a field marks the contract unsaved even if its text is unchanged. The
            // exception is a blank last name, so merely passing through that field on a new
            // contract does not count as a change.
            if (column != &Contract::last_name || !field->value().trimmed().isEmpty())
                copy_.con_saved = false;
            takeOwner();
        });
        return field;
    };
    // Built by hand because it takes a pattern instead of a length and form, so it must be added
    // to owner_ here or takeOwner would miss it.
    auto* phone = new TextField(QString("999-999-9999"), copy_.temp_con.phone);
    phone->setObjectName("phone");
    owner_.emplace_back(phone, &Contract::phone);
    phone->onLeft([this] {
        copy_.con_saved = false;
        takeOwner();
    });
    notes_ = new QPlainTextEdit(copy_.temp_con.contact_no);
    notes_->setObjectName("contact_no");
    // Tab moves on to the next control instead of typing a tab into the notes.
    notes_->setTabChangesFocus(true);
    notes_->setMaximumHeight(96);
    // Connected after the stored text is set, so loading the notes does not mark the contract
    // unsaved. Typing only clears the flag; the text itself is fetched by takeOwner.
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] { copy_.con_saved = false; });
    // The tick goes straight into the contract, which is why takeOwner does not read this box.
    paid_ = checkBox("Paid in Full", copy_.temp_con.paid_in_fu, [this](bool paid) {
        copy_.temp_con.paid_in_fu = paid;
        copy_.con_saved = false;
    });

    auto* owner = captioned({{"Contract", new Readout(copy_.temp_con.ctl_no)},
                             {"First:", text("first_name", 50, &Contract::first_name)},
                             {"Last", text("last_name", 50, &Contract::last_name)},
                             {"Mail 1", text("addr_1", 50, &Contract::addr_1)},
                             {"Mail 2", text("addr_2", 50, &Contract::addr_2)},
                             {"City", row({text("city_town", 50, &Contract::city_town), label("State"),
                                           text("state", 2, &Contract::state)})},
                             {"Zip", row({text("zip5", 5, &Contract::zip5, TextField::Digits), label("-"),
                                          text("zip4", 4, &Contract::zip4, TextField::Digits), spare})},
                             {"Phone", phone},
                             {"Residence", text("resi_addr", 50, &Contract::resi_addr)},
                             {"2nd Contact", text("contact", 30, &Contract::contact)}});
    // The notes stand under their long caption, so that the captions leave the parcels their room.
    notes_->setAccessibleName("Notes/Comments/Phone Log");
    auto* ownerCard = column({owner, label("Notes/Comments/Phone Log", "note"), notes_, paid_});

    using Column = GridColumn<Parcel>;
    parcels_ = new Grid<Parcel>(
        {Column::editing("Parcel Id. #", &Parcel::parcel_no, 110), Column::editing("Town", &Parcel::town_name, 100),
         Column::editing("Acct", &Parcel::acct_no, 60), Column::editing("Serial", &Parcel::serial_no, 60),
         Column("Total", &Parcel::tot_del_am, 80).totalled(), Column("Down", &Parcel::down_payme, 80).totalled(),
         Column("Owed", &Parcel::owed_after, 80).totalled(), Column("Payment", &Parcel::payment_am, 70).totalled(),
         Column::editing("Property", &Parcel::property_a, 120)});
    parcels_->setObjectName("temp_prop");
    parcels_->onEdited([this](const Parcel& before, const Parcel& after) {
        // The grid reports the row by its contents, so its place in temp_prop is looked up from
        // the values before the edit. If no parcel matches, the edit is dropped.
        const auto place = std::ranges::find(copy_.temp_prop, before);
        if (place != copy_.temp_prop.end())
            editor_.changeParcel(size_t(place - copy_.temp_prop.begin()), after);
    });

    // The handler uses buttons that are created further down; it runs only on a click, when they
    // exist. The agreement is switched off again until step 5 has been run with the new parcel.
    addParcel_ = button("Step 2 - Add A Parcel", [this] {
        editor_.addParcel();
        step3_->setEnabled(true);
        agreement_->setEnabled(false);
        show();
        // Rows count from 0, so with three parcels after the addition the grid goes to row 2, the
        // last one.
        parcels_->goTo(int(copy_.temp_prop.size()) - 1);
    });
    deleteParcel_ = button("Delete A Parcel", [this] {
        const auto parcel = highlighted();
        if (!parcel)
            return;
        if (desk_.window.message("Delete " + copy_.temp_prop[*parcel].parcel_no.trimmed() + " ?", "Delete",
                                 Icon::Warning, {"Yes", "No"}, "No")
            != "Yes")
            return;
        editor_.deleteParcel(*parcel);
        show();
    });
    step3_ = button("Step 3 - Taxes Owed for highlighted parcel", [this] { taxesOwed(); });
    // A save abandoned at the number dialog returns false and leaves step 5 as it was.
    step4_ = button("Step 4 - Get a Contract # and SAVE", [this] {
        if (save(false))
            step5_->setEnabled(true);
    });
    step5_ = button("Step 5 - Payment Calculations, set Execution Date", [this] { calculate(); });
    step6_ = button("Step 6 - SAVE your entries", [this] {
        if (save(false))
            taxAgreement_->setEnabled(true);
    });
    agreement_ = button("Delinquent Tax Installment Agreement", [this] { printAgreement(); });
    taxAgreement_ = button("Installment Agreement Report", [this] { printTaxAgreement(); });
    coupons_ = button("Payment Coupons", [this] { printCoupons(); });

    // The starting state depends on how far the contract had come when opened: parcels need an
    // owner's last name, and the calculation, agreement and coupons need tax lines. Steps 4 and 6
    // and the tax agreement start disabled in every case, since each waits for a step taken on
    // this screen.
    const bool named = !copy_.temp_con.last_name.trimmed().isEmpty();
    const bool taxes = !copy_.temp_amt.empty();
    parcels_->setEnabled(named);
    addParcel_->setEnabled(named);
    deleteParcel_->setEnabled(named);
    step3_->setEnabled(!copy_.temp_prop.empty());
    step4_->setEnabled(false);
    step5_->setEnabled(taxes);
    step6_->setEnabled(false);
    agreement_->setEnabled(taxes);
    taxAgreement_->setEnabled(false);
    coupons_->setEnabled(taxes);

    pending_ = label("This contract is PENDING - You must set an execution date in step 5 to make the contract active.",
                     "warning");
    pending_->setVisible(!copy_.temp_con.execution_.isValid());
    setBody(column(
        {pending_, row({group("Step 1 - Put owner info in at top", ownerCard),
                        growing(column({growing(group("Parcels", parcels_)), row({addParcel_, deleteParcel_, spare}),
                                        group("Steps", column({row({step3_, step4_}), row({step5_, step6_})})),
                                        group("Reports", row({agreement_, taxAgreement_, coupons_}))}))})}));
    setWayBack("Return to Main Screen", [this] { leave(); });
    show();
}

void PendingContractScreen::show()
{
    parcels_->setRows(copy_.temp_prop);
}

std::optional<size_t> PendingContractScreen::highlighted() const
{
    const int row = parcels_->currentRow();
    // Grid rows and temp_prop share the same order, so a row number serves as a parcel index. With
    // three parcels, rows 0 to 2 are accepted, while -1 and 3 both give nothing.
    return row < 0 || size_t(row) >= copy_.temp_prop.size() ? std::nullopt : std::optional<size_t>(row);
}

void PendingContractScreen::takeOwner()
{
    for (auto& [field, column] : owner_)
        copy_.temp_con.*column = field->value().trimmed();
    copy_.temp_con.contact_no = notes_->toPlainText();
    // Only ever enables: clearing the last name later leaves the parcel controls usable, and save
    // is what refuses the blank name.
    const bool named = !copy_.temp_con.last_name.isEmpty();
    if (named) {
        parcels_->setEnabled(true);
        addParcel_->setEnabled(true);
        deleteParcel_->setEnabled(true);
    }
}

void PendingContractScreen::taxesOwed()
{
    const auto parcel = highlighted();
    if (!parcel)
        throw Refusal("Please highlight a record with a valid parcel number", "Velkor.", Icon::Information);
    editor_.checkTaxesOwed(*parcel);
    // New lines start from this one, already carrying the contract and parcel numbers that tie
    // them to the highlighted parcel.
    const TaxLine blank{.ctl_no = copy_.the_contract(), .parcel_no = copy_.temp_prop[*parcel].parcel_no};
    const auto before = editor_.taxLinesOf(*parcel);
    auto lines = editTaxesOwed(desk_, before, blank, [this, parcel](const std::vector<TaxLine>& left) {
        // The lines are tried out on a scratch copy, so the real working copy is untouched until
        // the tax screen has closed.
        WorkingCopy scratch = copy_;
        PendingEditor(desk_.session, scratch).setTaxLines(*parcel, left);
    });
    // Lines that come back unchanged are not written again. Step 4 is opened below either way.
    if (lines != before)
        editor_.setTaxLines(*parcel, std::move(lines));
    show();
    // The grid was just refilled, so the highlight is put back on the parcel that was being worked
    // on.
    parcels_->goTo(int(*parcel));
    step4_->setEnabled(true);
}

// Returns false only when the number dialog is cancelled, before the editor has been asked to
// save. A blank last name throws instead. The leaving flag is passed on to the editor, both for
// deciding whether a number must be typed and for the save itself.
bool PendingContractScreen::save(bool leaving)
{
    takeOwner();
    if (copy_.temp_con.last_name.trimmed().isEmpty())
        throw Refusal("Please enter a last name for the owner of the contract", "Velkor", Icon::Stop);
    std::optional<QString> number;
    if (editor_.needsTypedNumber(leaving)) {
        number = askContractNumber(desk_, {});
        if (!number)
            return false;
    }
    editor_.save(leaving, number);
    return true;
}

void PendingContractScreen::calculate()
{
    copy_.csavesum();
    // A contract with no parcels is refused here as well, because all_of is true for an empty
    // list.
    if (std::ranges::all_of(copy_.temp_prop, &Parcel::paid_in_fu))
        throw Refusal("I did not find any parcels that are unpaid in this contract", "Notice", Icon::Information);
    PaymentCalculationScreen(desk_, copy_, {.found_payments = editor_.hasPayments()}).run();
    // What the calculation changed is not stored until it is saved.
    copy_.con_saved = copy_.prop_saved = false;
    show();
    parcels_->goTo(0);
    step6_->setEnabled(true);
    agreement_->setEnabled(true);
    coupons_->setEnabled(true);
    // The calculation may have set the execution date, so the pending notice is judged again.
    pending_->setVisible(!copy_.temp_con.execution_.isValid());
}

void PendingContractScreen::printAgreement()
{
    ContractPapers papers = editor_.papers();
    // The papers are a separate value, so the residence filled in for printing does not change the
    // contract being edited.
    if (!desk_.session.profile().is(Carrowdale))
        papers.temp_con.resi_addr = residenceForAgreement(papers.temp_con);
    for (Report& report : agreementReports(papers, AgreementPrinter::Editor))
        desk_.preview(std::move(report));
}

void PendingContractScreen::printTaxAgreement()
{
    ContractPapers papers = editor_.papers();
    // Taxes are read from the database, so this report shows the stored lines and not edits still
    // waiting to be saved.
    papers.taxes = taxesOf(desk_.session.db(), copy_.the_contract());
    // When no report is produced for these papers, nothing is previewed.
    if (auto report = taxInstallmentAgreement(papers))
        desk_.preview(std::move(*report));
}

void PendingContractScreen::printCoupons()
{
    desk_.preview(paymentCoupons(editor_.papers(), AgreementPrinter::Editor));
}

void PendingContractScreen::leave()
{
    // Picks up what is still only in the fields, notes included, before any decision to save is
    // made.
    takeOwner();
    if (!editor_.unsaved())
        return finish();
    if (desk_.window.message("You are about to exit without saving your changes.  Do you want to save your changes?",
                             "Save changes?", Icon::Information, {"Yes", "No"})
        != "Yes")
        return finish();
    // Stricter than save, which asks for the last name only. The refusal is thrown before finish,
    // so the screen stays open.
    if (copy_.temp_con.first_name.trimmed().isEmpty() || copy_.temp_con.last_name.trimmed().isEmpty())
        throw Refusal("Please enter a first and last name for the owner of the contract before you save.", "Velkor",
                      Icon::Stop);
    // Cancelling the number dialog keeps the screen open, with the entries still in place.
    if (save(true))
        finish();
}

} // namespace velkor
