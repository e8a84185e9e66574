/*
 * Runs the new-contract wizard as one screen of four tabs over a single PendingEntry, which holds
 * the data and does the reckoning while the screen moves values and asks the questions. update()
 * carries the owner-page boxes into the entry and refreshes ticks and buttons; display() goes the
 * other way and refills the boxes from the entry. The order of those two decides which side wins,
 * so a replaced entry is displayed first and updated afterwards. Parcels and taxes are changed
 * directly in the entry and the grids filled again from it, with parcel_ and shownLines_ tying
 * grid rows to places in the entry. Adding the contract freezes the first three tabs and enables
 * the agreement, down payment and coupon buttons.
 */
#include "entry/screens/add_contract_screen.h"

#include "base/dates.h"
#include "documents/contract_documents.h"
#include "documents/screens/agreement_documents.h"
#include "entry/contract_numbers.h"
#include "entry/screens/contract_number_dialog.h"
#include "entry/screens/down_payment.h"
#include "entry/screens/saved_work_screen.h"
#include "entry/screens/unpaid_search_screens.h"
#include "forms/theme.h"
#include "shell/towns.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace velkor {
namespace {

// The number is what the entry stores as its term. 99 stands for "Custom" in the same column as
// real month counts, so code that looks a term up here has to treat 99 as a listed term that still
// leaves the typed box open.
const std::vector<std::pair<QString, int>> termList{{"12 Months", 12}, {"24 Months", 24}, {"36 Months", 36},
                                                    {"48 Months", 48}, {"60 Months", 60}, {"Custom", 99}};
// These captions are stored as they stand in pay_freq and are the names PendingEntry reckons with,
// so rewording one changes data and not just the display.
const QStringList frequencyList{"Monthly", "Quarterly", "SemiAnnual"};

// A read-only box whose minimum height is reckoned from a number of text lines. Long lines are not
// wrapped, so a line of the summary stays one line and the reckoned height holds.
QPlainTextEdit* summary(int lines = 4)
{
    auto* text = new QPlainTextEdit;
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Room for exactly that many lines of the theme's font, and no more: the wizard needs every pixel of a maximised
    // window under a title bar at 1280 by 720.
    text->ensurePolished();
    // The frame and the document margin both occur at top and bottom, hence the doubling, and the
    // margin is rounded up so that the last line is not clipped. With a frame of 1, a margin of 4
    // and a line spacing of 16, four lines need 4 * 16 + 2 * (1 + 4) = 74 pixels.
    const int margins = 2 * (text->frameWidth() + int(std::ceil(text->document()->documentMargin())));
    text->setMinimumHeight(lines * text->fontMetrics().lineSpacing() + margins);
    return text;
}

// The entry's summaries may separate lines with a bare carriage return; each one becomes a
// newline, so "a\rb" shows as two lines. A pair of carriage return and newline would give an empty
// line between them.
QString shown(QString text)
{
    return text.replace('\r', '\n');
}

} // namespace

void AddContractScreen::open(Desk desk)
{
    // The hold is taken before the entry is built, because building it may already write to the
    // one pending entry the office shares. As the first local it is also released last, after the
    // screen and the entry are gone.
    HeldFile held = PendingEntry::holdWizard(desk.session);
    PendingEntry entry(desk.session);
    AddContractScreen(desk, entry).run();
}

// Builds the widgets, then loads the entry into them. The tabs, step marks and the Back and Next
// buttons must exist before display() and update() run, since those two write to them without
// checking.
AddContractScreen::AddContractScreen(Desk desk, PendingEntry& entry)
    : Screen(desk.window, "addcontract", "Add Contract"), desk_(desk), entry_(entry), pages_(new QTabWidget)
{
    pages_->addTab(ownerPage(), "Owner");
    pages_->addTab(parcelPage(), "Parcel");
    pages_->addTab(reviewPage(), "Review");
    pages_->addTab(reportsPage(), "Reports Add");
    // Connected after the tabs are added: adding the first tab makes it current, and the signal
    // would otherwise run pageShown() on a half-built screen.
    connect(pages_, &QTabWidget::currentChanged, this,
            [this](int page) { desk_.window.guard([&] { pageShown(page); }); });
    back_ = button("<< Back", [this] { goToPage(pages_->currentIndex() - 1); });
    next_ = button("Next >>", [this] { goToPage(pages_->currentIndex() + 1); });

    // The work buttons stand close together, so that the steps and they fit a maximised window under a title bar.
    QLayout* work =
        column({button("Reset Work", [this] { resetWork(true); }),
                button("Show Saved Work", [this] { showSavedWork(); }), button("Save Work", [this] { saveWork(); })});
    work->setSpacing(theme::tight);
    setBody(row(
        {column({label("Click on each step below to add a new contract.", "note"), steps(),
                 label("You can go back to any step at any time.", "note"), spare, work, label("addcontract", "note")}),
         growing(pages_)}));
    setWayBack("Return to Previous", [this] { leave(); });
    addAction(back_);
    addAction(next_);
    // Has to come before the first update(). The boxes are still blank here, and update() would
    // write those blanks over the stored entry.
    display();
    // Taxes are usually entered for a past year, so the box starts at last year: 2023 while the
    // clock says 2024. The same default returns after a tax line is added and after the entry is
    // replaced.
    year_->setValue(desk_.session.clock.today().year() - 1);
    taxPanel_->setEnabled(false);
    // The first tab is already current, so this emits no change signal and pageShown() does not
    // run; the update() below does the first refresh of marks and buttons.
    pages_->setCurrentIndex(0);
    update();
}

// Builds the column of step links and their ticks. A tick goes straight into entry_.complete, and
// update() then works out from it the colours and whether "Add Contract" may be pressed. The step
// number is captured by value, as the loop variable is gone when a button is pressed.
QWidget* AddContractScreen::steps()
{
    static const std::array<const char*, 4> captions{"Owner and Contract Information", "Add Parcels and Taxes Owed",
                                                     "Review Details and Calculate Payments",
                                                     "Print Reports and Add Contract"};
    static const std::array<const char*, 4> marks{"chkOwnerComplete", "chkParcelComplete", "chkReviewComplete",
                                                  "chkReportsAddComplete"};
    std::vector<Item> lines;
    for (int step = 0; step < 4; ++step) {
        stepLabels_[step] = button(captions[step], [this, step] { goToPage(step); });
        stepLabels_[step]->setFlat(true);
        // The filter lets eventFilter() underline the caption while the mouse is over it.
        stepLabels_[step]->installEventFilter(this);
        stepMarks_[step] = checkBox("Complete", false, [this, step](bool ticked) {
            entry_.complete[step] = ticked;
            update();
        });
        stepMarks_[step]->setObjectName(marks[step]);
        lines.emplace_back(row({label(QString::number(step + 1), "title"), stepLabels_[step], spare}));
        lines.emplace_back(row({label("    \u2193"), stepMarks_[step], spare}));
    }
    return group("Steps", column(lines));
}

QWidget* AddContractScreen::ownerPage()
{
    // Each box is named after its column.
    auto named = [this](TextField* field, QString PendingContract::*column) {
        // Finds the database name of a member by trial: a probe contract gets "?" in that one
        // member, and the bound column that gives back "?" is the one it belongs to. The name then
        // follows the table definition, with no second list to keep in step.
        for (const auto& bound : tables::pendingContract.bound()) {
            PendingContract probe;
            probe.*column = "?";
            if (bound.get(probe).toString() == "?")
                field->setObjectName(bound.column.name);
        }
        // This list is what update() and display() walk through, so a text box made through
        // named() is saved and reloaded without further code.
        ownerTexts_.emplace_back(field, column);
        return field;
    };
    auto text = [named](int limit, QString PendingContract::*column, TextField::Form form = TextField::Capitals) {
        return named(new TextField(limit, form), column);
    };
    auto masked = [named](QString PendingContract::*column) {
        return named(new TextField(QString("999-999-9999")), column);
    };
    auto* first = text(40, &PendingContract::first_name);
    auto* last = text(40, &PendingContract::last_name);
    startAt(first); // the wizard opens at the owner's first name
    const auto names = [this, first, last] {
        // The first step is ticked as soon as both names hold more than blanks. Emptying a name
        // later leaves the tick as it is; the user can still change it by hand.
        if (!first->value().trimmed().isEmpty() && !last->value().trimmed().isEmpty())
            entry_.complete[0] = true;
        update();
    };
    first->onLeft(names);
    last->onLeft(names);
    comments_ = new QPlainTextEdit;
    comments_->setObjectName("contact_no");
    // Tab moves on to the contract's dates, as in every other box of the page, rather than typing a tab.
    comments_->setTabChangesFocus(true);
    comments_->setMaximumHeight(70);

    auto* owner = captioned(
        {{"First Name", first},
         {"Last Name", last},
         {"Address 1", text(40, &PendingContract::addr_1)},
         {"Address 2", text(40, &PendingContract::addr_2)},
         {"City", row({text(20, &PendingContract::city_town), label("State"), text(2, &PendingContract::state)})},
         {"Zip", row({text(5, &PendingContract::zip5, TextField::Digits),
                      text(4, &PendingContract::zip4, TextField::Digits), spare})},
         {"Phone", row({masked(&PendingContract::phone), label("Work Phone"), masked(&PendingContract::wphone)})},
         {"Business", row({text(30, &PendingContract::business), label("Email"),
                           text(75, &PendingContract::email, TextField::Plain)})},
         {"Residence",
          row({text(40, &PendingContract::resi_addr), label("2nd Contact"), text(40, &PendingContract::contact)})},
         {"Comments and Notes", comments_}});

    execution_ = new DateField;
    execution_->setObjectName("execution_");
    // Leaving the execution date may move the start date inside the entry. The start box must then
    // be refilled, or the next update() would read the old date from it and put that back into the
    // contract.
    execution_->onLeft([this] {
        update();
        entry_.setExecutionDate(execution_->value());
        start_->setValue(entry_.contract().p_start_da);
    });
    start_ = new DateField;
    start_->setObjectName("p_start_da");
    start_->onLeft([this] { update(); });
    rate_ = new Field<Decimal>;
    rate_->setObjectName("int_rate");
    rate_->setToolTip("To change the default interest, go to the admin screen.");
    rate_->onLeft([this] { update(); });
    QStringList terms;
    for (const auto& [caption, months] : termList)
        terms << caption;
    term_ = choice(terms, [this](const QString& caption) {
        // The caption is turned back into its month count through termList; a caption that is not
        // in the list changes nothing.
        for (const auto& [each, months] : termList) {
            if (each == caption)
                chooseTerm(months);
        }
    });
    term_->setObjectName("term_of_ag");
    customTerm_ = new TextField(3, TextField::Digits);
    customTerm_->setObjectName("customTerm");
    // Up to three digits are taken as months. An emptied box gives 0, which is not a listed term,
    // so the box stays open for another try.
    customTerm_->onLeft([this] { chooseTerm(customTerm_->value().toInt()); });
    frequency_ = choice(frequencyList, [this](const QString&) { update(); });
    frequency_->setObjectName("pay_freq");
    payments_ = new Readout;
    payments_->setObjectName("num_p");

    auto* contract = captioned({{"Execution Date", execution_},
                                {"Payment Start Date", start_},
                                {"Interest Rate", rate_},
                                {"Term of Agreement", row({term_, customTerm_, spare})},
                                {"Pay Frequency", frequency_},
                                {"Number of Payments", payments_}});
    // The import replaces the whole entry, so on success the screen has to drop what it held of
    // the old one, just as after a reset.
    auto* search = button("Unpaid Parcel Search", [this] {
        if (importUnpaidParcel(desk_, entry_))
            afterReplacingEntry();
    });
    return tabPage(
        row({growing(group("Owner Information",
                           column({label("Enter the owner information for this contract.", "note"), owner, spare})),
                     3),
             growing(column({group("Contract Information", contract), row({search, spare}), spare}), 2)}));
}

QWidget* AddContractScreen::parcelPage()
{
    parcelId_ = new TextField(30);
    parcelId_->setObjectName("parcel_no");
    // The empty first town serves as "none chosen" and is what index 0 goes back to after a parcel
    // is added. It also means that a list of size 1 holds no real town.
    QStringList towns{""};
    for (const Town& town : desk_.session.towns)
        towns << town.townname;
    town_ = choice(towns, [](const QString&) {});
    town_->setEditable(towns.size() == 1); // an office without a town list types its towns
    town_->setObjectName("town_name");
    account_ = new TextField(20);
    account_->setObjectName("acct_no");
    serial_ = new TextField(20);
    serial_->setObjectName("serial_no");
    property_ = new TextField(50);
    property_->setObjectName("property_a");
    using ParcelColumn = GridColumn<Parcel>;
    parcels_ = new Grid<Parcel>({{"Parcel Id #", &Parcel::parcel_no, 95},
                                 {"Town", &Parcel::town_name, 80},
                                 {"Account", &Parcel::acct_no, 55},
                                 {"Serial", &Parcel::serial_no, 50},
                                 ParcelColumn("Total", &Parcel::tot_del_am, 75).totalled(),
                                 ParcelColumn("Down", &Parcel::down_payme, 70).totalled(),
                                 ParcelColumn("Owed", &Parcel::owed_after, 75).totalled(),
                                 ParcelColumn("Payment", &Parcel::payment_am, 65).totalled(),
                                 {"Property", &Parcel::property_a, 100}});
    parcels_->setObjectName("parcels");
    // Grid rows stand in the order of entry_.parcels(), so the row number serves as the parcel's
    // index. A row of -1, as when nothing is current, keeps the parcel chosen before instead of
    // clearing it.
    parcels_->onCurrentChanged([this] {
        if (parcels_->currentRow() >= 0)
            parcel_ = size_t(parcels_->currentRow());
        taxPanel_->setEnabled(parcel_.has_value());
        showTaxLines();
    });

    auto* addParcel = button("Add New Parcel", [this] {
        entry_.addParcel(parcelId_->value(), town_->currentText(), account_->value(), serial_->value(),
                         property_->value());
        for (TextField* field : {parcelId_, account_, serial_})
            field->setValue({});
        property_->setValue(" ");
        town_->setCurrentIndex(0);
        showParcels();
    });
    auto* serialSearch = button("Serial List Search", [] {});
    serialSearch->setEnabled(false);
    auto* removeParcel = button("Remove Selected Parcel", [this] {
        if (!parcel_)
            throw Refusal("Please select a parcel.", "Notice", Icon::Stop);
        const QString id = entry_.parcels().at(*parcel_).parcel_no;
        if (desk_.window.message("Are you sure you want to remove this parcel line? All taxes owed on this parcel "
                                 "will also be removed. Remove parcel "
                                     + id + "?",
                                 "Remove Parcel?", Icon::Question, {"Yes", "No"}, "No")
            != "Yes")
            return;
        entry_.removeParcel(*parcel_);
        // parcel_ is an index into the list that has just become shorter. With three parcels and
        // the last one removed, the old value 2 would point past the end, so it is dropped before
        // anything is shown again.
        parcel_.reset();
        update();
        showParcels();
        parcel_.reset();
        // The grid is moved to the first remaining parcel, or to -1 when none is left, and parcel_
        // is then set to match without relying on the grid to report the change.
        parcels_->goTo(entry_.parcels().empty() ? -1 : 0);
        parcel_ = entry_.parcels().empty() ? std::nullopt : std::optional<size_t>(0);
        selected_->setText("No Parcel Selected");
        taxLines_->setRows({});
    });

    selected_ = label("No Parcel Selected", "title");
    year_ = new Field<qint64>;
    year_->setObjectName("yr_owed");
    tax_ = new MoneyField;
    tax_->setObjectName("tax_owed");
    interest_ = new MoneyField;
    interest_->setObjectName("int_owed");
    other_ = new MoneyField;
    other_->setObjectName("other_owed");
    auto* interestCaption = label("Interest");
    auto* otherCaption = label("Other");
    // The two captions are kept along with their boxes so that pageShown() can hide or show a
    // whole row.
    interestAndOther_ = {interest_, other_, interestCaption, otherCaption};
    // Wide enough for amounts of ten thousands.
    taxLines_ = new Grid<TaxLine>({{"Year", &TaxLine::yr_owed, 45},
                                   {"Tax", &TaxLine::tax_owed, 80},
                                   {"Interest", &TaxLine::int_owed, 70},
                                   {"Other", &TaxLine::other_owed, 65},
                                   {"Total", &TaxLine::tot_by_yr_, 80}});
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{year_, tax_, interest_, other_})
        box->setMaximumWidth(100);
    taxLines_->setObjectName("taxLines");
    // The five columns of a line stay in view, Other and Total too; the parcels beside them scroll sideways instead.
    taxLines_->setMinimumWidth(taxLines_->horizontalHeader()->length()
                               + taxLines_->verticalScrollBar()->sizeHint().width() + 2 * taxLines_->frameWidth() + 2);
    auto* addLine = button("Add Tax Line", [this] {
        // With no parcel chosen the index passed is the size of the list, one past the last
        // parcel, so it cannot name a parcel by accident.
        entry_.addTaxLine(parcel_.value_or(entry_.parcels().size()), int(year_->value()), tax_->value(),
                          interest_->value(), other_->value());
        year_->setValue(desk_.session.clock.today().year() - 1);
        for (MoneyField* amount : {tax_, interest_, other_})
            amount->setValue({});
        update();
        showParcels();
        // Ready for the next year's line.
        year_->setFocus(Qt::TabFocusReason);
        year_->selectAll();
    });
    auto* removeLine = button("Remove Tax Line", [this] {
        const int line = taxLines_->currentRow();
        if (line < 0)
            throw Refusal("Please select a tax year line.", "Notice", Icon::Stop);
        if (desk_.window.message("Are you sure you want to remove this tax line?", "Remove Tax Line", Icon::Question,
                                 {"Yes", "No"}, "No")
            != "Yes")
            return;
        // The grid shows one parcel's lines, so its row must be translated into a place in
        // entry_.taxes(). If the taxes belong to parcels A, B, A in turn, shownLines_ for A is {0,
        // 2}, and the second row removes place 2, not place 1.
        entry_.removeTaxLine(shownLines_.at(size_t(line)));
        update();
        showParcels();
    });
    auto* taxes = new QWidget;
    auto* amounts = new QGridLayout;
    amounts->setHorizontalSpacing(theme::gap);
    amounts->setVerticalSpacing(theme::tight);
    // Caption and box go into the same row: the counter is raised in the second call, after the
    // caption has used it.
    for (int line = 0;
         const auto& [caption, box] : std::initializer_list<std::pair<QLabel*, QLineEdit*>>{
             {label("Year"), year_}, {label("Tax"), tax_}, {interestCaption, interest_}, {otherCaption, other_}}) {
        amounts->addWidget(caption, line, 0);
        amounts->addWidget(box, line++, 1);
    }
    amounts->setColumnStretch(2, 1);
    QLayout* taxInputs =
        column({paragraph("First add a parcel. Next add the taxes owed on it. Each parcel can have multiple tax years.",
                          "note"),
                row({label("Selected Parcel:"), selected_, spare}), amounts, row({addLine, removeLine, spare}),
                growing(taxLines_)});
    taxInputs->setContentsMargins(0, 0, 0, 0);
    taxes->setLayout(taxInputs);
    taxPanel_ = taxes;

    auto* inputs = captioned({{"Parcel Id", row({parcelId_, label("Town"), town_})},
                              {"Account", row({account_, label("Serial"), serial_})},
                              {"Property", property_},
                              {{}, row({addParcel, serialSearch, spare})}});
    // The taxes of the selected parcel stand at the right, beside both the parcel's boxes and the list of parcels,
    // so that each list has the height of five rows. The grid keeps the tab order: the parcel's boxes, the taxes,
    // then the parcels.
    auto* panels = new QGridLayout;
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(theme::gap);
    panels->addWidget(group("Parcel Information", inputs), 0, 0);
    panels->addWidget(group("Taxes and Interest Due for Selected Parcel", growing(taxes)), 0, 1, 2, 1);
    panels->addWidget(
        group("Parcels Added to this Contract",
              growing(column({growing(parcels_),
                              row({growing(paragraph("Click on a line to modify the taxes owed information", "note")),
                                   removeParcel})}))),
        1, 0);
    panels->setRowStretch(1, 1);
    panels->setColumnStretch(0, 1);
    return tabPage(column({row({label("Add Parcel and Taxes Owed", "title"),
                                label("Add a parcel and the taxes owned on it on this screen.", "note"), spare}),
                           growing(panels)}));
}

QWidget* AddContractScreen::reviewPage()
{
    ownerSummary_ = summary();
    ownerSummary_->setObjectName("ownerSummary");
    contactSummary_ = summary(3);
    termsSummary_ = summary(6);
    termsSummary_->setObjectName("termsSummary");
    parcelSummary_ = summary(8);
    parcelSummary_->setObjectName("parcelSummary");
    for (auto& total : reviewTotals_)
        total = new Readout;
    delinquent_ = new Readout;
    delinquent_->setObjectName("tot_del_am");
    down_ = new MoneyField;
    down_->setObjectName("down_p");
    // The steps build on one another. setDown() makes the balance due, calculatePayments() reckons
    // the instalment from that balance, update() saves the owner boxes, and display() then fills
    // the boxes with the results. With display() first, the figures on screen would be those from
    // before the change.
    down_->onLeft([this] {
        entry_.setDown(down_->value());
        entry_.calculatePayments();
        update();
        display();
    });
    balance_ = new Readout;
    balance_->setObjectName("owed_aft_d");
    payment_ = new Readout;
    payment_->setObjectName("payment_am");
    // The caption is asked of the entry once, when the page is built. The button follows the same
    // path as leaving the down payment box, with the entry choosing the amount.
    auto* percent = button(entry_.downCaption(), [this] {
        entry_.setDownByPercent();
        entry_.calculatePayments();
        update();
        display();
    });
    auto* payments = captioned({{"Delinquent Amount:", delinquent_},
                                {"Down Payment:", down_},
                                {{}, percent},
                                {"Balance Due:", balance_},
                                {"Payment Amount:", payment_}});
    auto* totals = row({captioned({{"Total Tax:", reviewTotals_[0]}, {"Total Interest:", reviewTotals_[1]}}),
                        captioned({{"Total Other:", reviewTotals_[2]}, {"Total:", reviewTotals_[3]}})});
    // The two lines of introduction stand close together beside the title, so that the page fits a maximised window
    // under a title bar.
    QLayout* introduction =
        column({label("This is an overview of all the contract information that is entered.", "note"),
                label("Please make sure all the information looks correct before calculating payments.", "note")});
    introduction->setSpacing(theme::tight);
    return tabPage(
        column({row({label("Review All Information", "title"), introduction, spare}),
                row({growing(group("Owner Information", row({ownerSummary_, contactSummary_}))),
                     group("Contract Information", termsSummary_)}),
                growing(row(
                    {growing(group("Parcel Information", column({growing(parcelSummary_), totals}))),
                     group("Payment Calculations",
                           column({payments, paragraph("Payments are calulated when a downpayment is entered.", "note"),
                                   spare}))}))}));
}

QWidget* AddContractScreen::reportsPage()
{
    add_ = button(
        "Add Contract", [this] { addContract(); }, "primary");
    taxAgreement_ = button("Installment Agreement Report", [this] { printTaxAgreement(); });
    downPayment_ = button("Make Down Payment", [this] { makeDownPayment(); });
    schedule_ = button("Payment Schedule Report", [this] { printSchedule(); });
    coupons_ = button("Payment Coupons", [this] { printCoupons(); });
    // The schedule button is missing from this list because it does not depend on the contract
    // being added; pageShown() sets it from the delinquent amount when the tab opens.
    for (QPushButton* action : {add_, taxAgreement_, downPayment_, coupons_})
        action->setEnabled(false);
    addedLabel_ = label("Contract Added", "warning");
    addedLabel_->setObjectName("addedLabel");
    addedLabel_->hide();
    return tabPage(column(
        {group("Add Contract", column({row({add_, addedLabel_, spare})})),
         group("Post-Contract Reports / Actions", column({row({taxAgreement_, spare}), row({downPayment_, spare}),
                                                          row({schedule_, spare}), row({coupons_, spare})})),
         spare}));
}

// Underlines a step caption under the mouse. On leaving, the line stays if the step is the current
// page, which matches what update() draws. The event is passed on, so the button still reacts to
// it.
bool AddContractScreen::eventFilter(QObject* watched, QEvent* event)
{
    const auto step = std::ranges::find(stepLabels_, watched);
    if (step != stepLabels_.end() && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        QFont font = (*step)->font();
        font.setUnderline(event->type() == QEvent::Enter || step - stepLabels_.begin() == pages_->currentIndex());
        (*step)->setFont(font);
    }
    return Screen::eventFilter(watched, event);
}

// Writes the owner page to the entry, then redraws what depends on the entry: the number of
// payments, step colours, Back and Next, "Add Contract" and which pages can be edited. Handlers
// call it after changing the entry, so it must stay harmless to repeat.
void AddContractScreen::update()
{
    // Starting from a copy of the contract keeps the columns that are not read from boxes here,
    // such as the term and the down payment. A blank PendingContract would hand setOwner() empty
    // values for them.
    PendingContract fields = entry_.contract();
    for (auto& [field, column] : ownerTexts_)
        fields.*column = field->value();
    fields.contact_no = comments_->toPlainText();
    fields.execution_ = execution_->value();
    fields.p_start_da = start_->value();
    fields.int_rate = rate_->value();
    fields.pay_freq = frequency_->currentText();
    // Once the contract is added, the boxes are no longer written back, so the papers printed
    // afterwards come from the entry as it was added.
    if (!entry_.added())
        entry_.setOwner(fields);
    payments_->setValue(entry_.contract().num_p);

    const int page = pages_->currentIndex();
    for (int step = 0; step < 4; ++step) {
        const bool done = entry_.complete[step];
        const QString colour = done ? "rgb(0,0,255)" : "rgb(255,0,0)";
        stepMarks_[step]->setChecked(done);
        stepMarks_[step]->setStyleSheet("color: " + colour);
        QFont font = stepLabels_[step]->font();
        font.setBold(!done);
        font.setUnderline(step == page || stepLabels_[step]->underMouse());
        stepLabels_[step]->setFont(font);
        stepLabels_[step]->setStyleSheet("color: " + colour + "; text-align: left");
    }
    back_->setEnabled(page > 0);
    next_->setEnabled(page < 3);

    add_->setEnabled(entry_.mayAdd());
    // The tabs themselves can still be opened after adding, but their contents are disabled. The
    // fourth page is left out because its report buttons are needed then.
    for (int each = 0; each < 3; ++each)
        pages_->widget(each)->setEnabled(!entry_.added());
}

// Refills the boxes from the entry and overwrites what is typed in them. Text not yet passed to
// the entry is lost, so update() goes first where the boxes are to be kept.
void AddContractScreen::display()
{
    const PendingContract& c = entry_.contract();
    for (auto& [field, column] : ownerTexts_)
        field->setValue(c.*column);
    comments_->setPlainText(c.contact_no);
    execution_->setValue(c.execution_);
    start_->setValue(c.p_start_da);
    rate_->setValue(c.int_rate);
    frequency_->setCurrentText(entry_.shownFrequency());
    customTerm_->setValue(QString::number(c.term_of_ag));
    const auto listed = std::ranges::find(termList, c.term_of_ag, &std::pair<QString, int>::second);
    // A term outside the list, such as 18, leaves the list without a choice and shows 18 in the
    // open custom box. A term of 24 selects "24 Months" and closes that box; 99 selects "Custom"
    // and keeps it open.
    term_->setCurrentIndex(listed == termList.end() ? -1 : int(listed - termList.begin()));
    customTerm_->setEnabled(listed == termList.end() || c.term_of_ag == 99);
    // Reckoned from the frequency on show, so the figure agrees with the box above it: 18 months
    // paid quarterly give 18 * 4 / 12 = 6 payments, one less for Carrowdale.
    payments_->setValue(entry_.paymentsFor(c.term_of_ag, entry_.shownFrequency()));
    delinquent_->setValue(c.tot_del_am);
    down_->setValue(c.down_p);
    balance_->setValue(c.owed_aft_d);
    payment_->setValue(c.payment_am);
    showParcels();
}

void AddContractScreen::chooseTerm(int months)
{
    customTerm_->setEnabled(months == 99
                            || std::ranges::find(termList, months, &std::pair<QString, int>::second) == termList.end());
    // The term is stored before update() runs, because update() copies the contract and shows its
    // number of payments. In the other order the old number would stay on screen.
    entry_.setTerm(months);
    customTerm_->setValue(QString::number(months));
    update();
}

void AddContractScreen::showParcels()
{
    parcels_->setRows(entry_.parcels());
    // The focus goes to the last parcel, which selects it.
    if (!entry_.parcels().empty() && pages_->currentIndex() == 1) {
        // The selection moves just while the parcel tab is open. On other tabs display() also
        // comes through here, and there the grid is merely refilled.
        parcel_ = entry_.parcels().size() - 1;
        parcels_->goTo(int(*parcel_));
        taxPanel_->setEnabled(true);
    }
    showTaxLines();
}

void AddContractScreen::showTaxLines()
{
    // shownLines_ and the grid's rows are rebuilt together in the same order, since "Remove Tax
    // Line" uses the row number to look up the place. Both end up empty when no parcel is chosen
    // or parcel_ lies past the end of the list.
    shownLines_.clear();
    std::vector<TaxLine> rows;
    if (parcel_ && *parcel_ < entry_.parcels().size()) {
        shownLines_ = entry_.linesOf(*parcel_);
        for (size_t place : shownLines_)
            rows.push_back(entry_.taxes()[place]);
        const QString id = entry_.parcels()[*parcel_].parcel_no.trimmed();
        // A parcel with a blank id reads "No Parcel Selected" here even though its tax lines are
        // listed.
        selected_->setText(id.isEmpty() ? "No Parcel Selected" : id);
    }
    taxLines_->setRows(std::move(rows));
}

void AddContractScreen::goToPage(int page)
{
    // Pages run from 0 to 3. Other values are ignored, so Back and Next can pass the current index
    // less or plus one without checking.
    if (page < 0 || page > 3)
        return;
    pages_->setCurrentIndex(page);
    // Asking for the page that is already current emits no change signal, so the marks are
    // refreshed here as well.
    update();
}

void AddContractScreen::pageShown(int page)
{
    if (page == 1) {
        showParcels();
        parcels_->setFocus();
        // Wendmere enters just the tax. The hidden boxes still exist and their values still go
        // into a new tax line, so they have to stay emptied.
        const bool wendmere = desk_.session.profile().is(Wendmere);
        for (QWidget* each : interestAndOther_)
            each->setVisible(!wendmere);
    } else if (page == 2) {
        // review() does more than describe: it sets the delinquent amount from the listed tax
        // lines and may adjust the balance. It therefore runs before calculatePayments(), and
        // display() follows to show the new amounts.
        const auto review = entry_.review();
        ownerSummary_->setPlainText(shown(review.owner));
        contactSummary_->setPlainText(shown(review.contact));
        termsSummary_->setPlainText(shown(review.terms));
        parcelSummary_->setPlainText(shown(review.parcels));
        const std::array<Money, 4> totals{review.tax, review.interest, review.other, review.total};
        for (size_t i = 0; i < 4; ++i)
            reviewTotals_[i]->setValue(totals[i]);
        entry_.calculatePayments();
        display();
    } else if (page == 3) {
        schedule_->setEnabled(!entry_.totals().tot_del_am.isZero());
        addedLabel_->setVisible(entry_.added());
    }
    update();
}

void AddContractScreen::saveWork()
{
    // Boxes such as the address have no handler of their own when left, so the typed text is
    // brought into the entry before the copy is made.
    update();
    entry_.saveWork();
    desk_.window.message("Temporary contract work saved.", "Work Saved", Icon::Information);
}

void AddContractScreen::showSavedWork()
{
    if (entry_.savedWork().empty()) {
        desk_.window.message("No saved pending contracts.", "Information", Icon::Information);
        return;
    }
    const auto chosen = chooseSavedWork(desk_, entry_);
    if (!chosen)
        return;
    // The entry now pending is discarded by this, without a question here; after a cancelled
    // choice the code has already returned and nothing has changed.
    entry_.resume(*chosen);
    afterReplacingEntry();
}

// The question is put when the caller asks for it and the entry has not been added. An added entry
// is already stored as a contract, so clearing it loses no work.
void AddContractScreen::resetWork(bool ask)
{
    if (ask && !entry_.added()
        && desk_.window.message("This will clear out ALL information that you added on this contract. Are you sure you "
                                "want to clear all information?",
                                "Clear Work?", Icon::Question, {"Yes", "No"}, "No")
               != "Yes")
        return;
    entry_.reset();
    afterReplacingEntry();
}

void AddContractScreen::afterReplacingEntry()
{
    // The index belonged to the old entry's parcels and could name the wrong parcel, or none, in
    // the new one.
    parcel_.reset();
    for (TextField* field : {parcelId_, account_, serial_, property_})
        field->setValue({});
    town_->setCurrentIndex(0);
    year_->setValue(desk_.session.clock.today().year() - 1);
    for (MoneyField* amount : {tax_, interest_, other_})
        amount->setValue({});
    for (QPushButton* action : {add_, taxAgreement_, downPayment_, coupons_})
        action->setEnabled(false);
    addedLabel_->hide();
    downPaymentTaken_ = false;
    // display() must come before the update() at the end. In the other order the old owner's name
    // and address, still in the boxes, would be written into the new entry.
    display();
    selected_->setText("No Parcel Selected");
    taxLines_->setRows({});
    // "Add Contract" was switched off above, and this switches it on again if the new entry's
    // ticks allow it. It also reopens the first three pages when the entry before was an added
    // one.
    update();
}

// Stores the entry as a contract and prints its agreement. The questions come first, so cancelling
// at the down payment or at the number leaves the entry pending and unchanged apart from the saved
// boxes.
void AddContractScreen::addContract()
{
    update();
    if (entry_.contract().down_p.isZero()
        && desk_.window.message("This contract has no downpayment. Are you sure you want to add this contract at this "
                                "time?",
                                "No Downpayment!", Icon::Question, {"Yes", "No"}, "No")
               != "Yes")
        return;
    Database& db = desk_.session.db();
    QString number = GetNewContractNumber(db);
    // With switch01 off the generated number is used as it is. With it on the user confirms or
    // types one, and the loop repeats with a freshly generated proposal until a free number is
    // given or the user cancels.
    while (isOn(desk_.session.common().switch01)) {
        const auto typed = askContractNumber(desk_, number);
        if (!typed) {
            desk_.window.message("Add contract canceled.", "Canceled", Icon::Warning);
            return;
        }
        if (!contractNumberInUse(db, *typed)) {
            number = *typed;
            break;
        }
        desk_.window.message("This contract number is already in use. Please enter a different number.",
                             "Contract Number In Use", Icon::Stop);
        number = GetNewContractNumber(db);
    }
    // add() checks the number again as it stores. The look-up above gives a friendly second try,
    // but a number can be taken between that look-up and this call.
    entry_.add(number);
    for (QPushButton* action : {taxAgreement_, downPayment_, coupons_})
        action->setEnabled(true);
    // Needed after add(): mayAdd() is now false, so this disables "Add Contract" against a second
    // press and locks the first three pages.
    update();
    desk_.window.message("This contract has been added with contract number " + number + ".", "Contract Added",
                         Icon::Information);
    // A missing execution date does not stop the adding; the user is told afterwards. It does
    // matter later, as makeDownPayment() refuses such a contract.
    if (!entry_.contract().execution_.isValid())
        desk_.window.message("This contract does not have an execution date. This contract will not be active until "
                             "the execution date is set.",
                             "No Exection Date", Icon::Information);
    addedLabel_->setText("Contract " + number + " Added");
    addedLabel_->show();
    printAgreement();
}

void AddContractScreen::leave()
{
    // An added entry is cleared without a question. One with the fourth step ticked but not added
    // is cleared if the user agrees; after "No" it stays pending and the screen closes all the
    // same. Without either, the entry is kept for the next time the wizard opens.
    if (entry_.added() || entry_.complete[3])
        resetWork(!entry_.added());
    finish();
}

void AddContractScreen::printAgreement()
{
    // These three offices have their own agreement routine, which is given the desk and handles
    // the output itself. For the others the reports are previewed one after another.
    if (desk_.session.profile().is(Kestrow | Orvale | Narrowby)) {
        kestrowInstallAgreement(desk_, entry_.papers());
    } else {
        for (Report& report : agreementReports(entry_.papers()))
            desk_.preview(std::move(report));
    }
    update();
}

void AddContractScreen::printTaxAgreement()
{
    auto report = taxInstallmentAgreement(entry_.papers());
    // An empty result means that there is no agreement to print yet, so the user is told to add
    // the contract first.
    if (!report) {
        desk_.window.message("Please add this contract before running this report.", "Contract Must be Added First",
                             Icon::Information);
        return;
    }
    desk_.preview(std::move(*report));
    update();
}

void AddContractScreen::printSchedule()
{
    update();
    const auto papers = entry_.papers();
    // The button is enabled by a delinquent amount alone, but a schedule also needs a balance to
    // spread. With 1,000 owed and 1,000 paid down the balance is 0, and the method returns without
    // a report.
    if (!papers.temp_con.tot_del_am.isPositive() || !papers.temp_con.owed_aft_d.isPositive())
        return;
    for (Report& report : paymentScheduleReports(papers))
        desk_.preview(std::move(report));
}

void AddContractScreen::printCoupons()
{
    desk_.preview(paymentCoupons(entry_.papers()));
    update();
}

void AddContractScreen::makeDownPayment()
{
    const Contract contract = entry_.papers().temp_con;
    if (!contract.execution_.isValid())
        throw Refusal("The Contract is not\tactive, please lookup the contract and add an execution date.", "Notice",
                      Icon::Stop);
    // The contract is found by its number, with the blanks around it removed. If this throws, the
    // lines below are skipped and the button stays enabled for another try.
    takeDownPayment(desk_, contract.ctl_no.trimmed());
    // update() does not touch this button, so it stays disabled until another entry has been
    // added.
    downPayment_->setEnabled(false);
    add_->setEnabled(false);
}

} // namespace velkor
