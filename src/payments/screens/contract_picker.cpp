/*
 * Lets the user reach another contract by typing its number or choosing it from a list read in
 * pages. The list costs no query until its popup first opens; from then on the view asks the model
 * for more as it scrolls. Typed and chosen numbers both end in offer, which passes on to the
 * callback only a number that would change the contract.
 */
#include "payments/screens/contract_picker.h"

#include "forms/arrange.h"
#include "forms/main_window.h"

#include "store/contract_tables.h"
#include "store/pager.h"

#include <QAbstractListModel>

namespace velkor {
namespace {

/// Contracts by owner, read a page at a time as the list is scrolled.
class PickerEntries : public QAbstractListModel {
public:
    PickerEntries(Database& db, const Where& which) : pager_(db, tables::contract, "owner", which) {}

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(rows_.size());
    }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        const Contract& contract = rows_.at(size_t(index.row()));
        if (role == Qt::DisplayRole)
            return contract.last_name.trimmed() + "   " + contract.ctl_no.trimmed();
        if (role == Qt::UserRole)
            return contract.ctl_no.trimmed();
        return {};
    }

    [[nodiscard]] bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && !ended_; }

    void fetchMore(const QModelIndex& parent) override
    {
        if (parent.isValid() || ended_)
            return;
        // The pager resumes after the last contract held, so rows_ must stay in the order in which
        // it was read.
        auto page = rows_.empty() ? pager_.firstPage(pageSize) : pager_.after(rows_.back(), pageSize);
        // A short page marks the end. With exactly 200 contracts the second page is full, so a
        // third, empty read sets ended_.
        ended_ = int(page.size()) < pageSize;
        if (page.empty())
            return;
        // Qt takes the last row inclusively: 40 contracts read after 100 are rows 100 to 139. An
        // empty page has to return before this.
        beginInsertRows({}, int(rows_.size()), int(rows_.size() + page.size()) - 1);
        std::ranges::move(page, std::back_inserter(rows_));
        endInsertRows();
    }

private:
    static constexpr int pageSize = 100;

    Pager<Contract> pager_;
    std::vector<Contract> rows_;
    bool ended_ = false;
};

} // namespace

ContractListBox::ContractListBox(Database& db, Where which) : db_(db), which_(std::move(which))
{
    setMaxVisibleItems(25);
}

void ContractListBox::showPopup()
{
    if (!entries_) {
        // Swapping and filling the model can move the current index; with signals blocked,
        // listeners don't hear of it.
        const QSignalBlocker quiet(this);
        entries_ = new PickerEntries(db_, which_);
        entries_->setParent(this);
        setModel(entries_);
        entries_->fetchMore({});
        setCurrentIndex(-1);
    }
    QComboBox::showPopup();
}

ContractPicker::ContractPicker(Database& db, const QString& ctl_no)
    : number_(new TextField(20, TextField::Digits, ctl_no.trimmed())), opened_(ctl_no.trimmed())
{
    list_ = new ContractListBox(db, {"execution_ IS NOT NULL AND paid_in_fu = 0", {}});
    list_->setPlaceholderText("Pick a contract");
    list_->setMinimumContentsLength(16);
    number_->setMinimumWidth(90);
    number_->setObjectName("contract_num");
    list_->setObjectName("rapid");
    number_->setFocusPolicy(Qt::ClickFocus);
    list_->setFocusPolicy(Qt::ClickFocus);
    number_->onLeft([this] { offer(number_->value()); });
    QObject::connect(list_, &QComboBox::activated, this, [this](int index) {
        const QString chosen = list_->itemData(index).toString();
        MainWindow::of(this).guard([&] { offer(chosen); });
    });
    auto* arranged = row({number_, list_});
    arranged->setContentsMargins(0, 0, 0, 0);
    setLayout(arranged);
}

void ContractPicker::offer(const QString& ctl_no)
{
    const QString number = ctl_no.trimmed();
    // Leaving the field untouched also comes here, so it causes no jump; a cleared field gets its
    // number back.
    if (number.isEmpty() || number == opened_) {
        number_->setValue(opened_);
        return;
    }
    if (jump_)
        jump_(number);
}

} // namespace velkor
