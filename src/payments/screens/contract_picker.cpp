#include "payments/screens/contract_picker.h"

#include "forms/arrange.h"
#include "forms/main_window.h"

#include <QAbstractItemView>

namespace velkor {
namespace {

/// A drop-down list that reads its entries when it is opened.
class ListOnDemand : public QComboBox {
public:
    explicit ListOnDemand(std::function<void(QComboBox&)> fill) : fill_(std::move(fill)) {}

    void showPopup() override
    {
        if (!filled_) {
            filled_ = true;
            fill_(*this);
        }
        QComboBox::showPopup();
    }

private:
    std::function<void(QComboBox&)> fill_;
    bool filled_ = false;
};

} // namespace

ContractPicker::ContractPicker(Database& db, const QString& ctl_no)
    : number_(new TextField(20, TextField::Digits, ctl_no.trimmed())), opened_(ctl_no.trimmed())
{
    auto* list = new ListOnDemand([&db](QComboBox& box) {
        const QSignalBlocker quiet(&box);
        box.clear();
        db.query("SELECT last_name, ctl_no FROM contract WHERE execution_ IS NOT NULL AND paid_in_fu = 0 "
                 "ORDER BY last_name, ctl_no",
                 {}, [&](const Cursor& row) {
                     const QString number = row.get<QString>(1).trimmed();
                     box.addItem(row.get<QString>(0).trimmed() + "   " + number, number);
                 });
        box.setCurrentIndex(-1);
    });
    list_ = list;
    list_->setMaxVisibleItems(25);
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
    if (number.isEmpty() || number == opened_) {
        number_->setValue(opened_);
        return;
    }
    if (jump_)
        jump_(number);
}

} // namespace velkor
