/*
 * Edits a single payment line field by field behind a password. Each column gets a box that reads
 * and writes a Value, so the editor handles the fields by index without knowing their kinds.
 * Leaving a box stores that one field, and the page buttons move to the neighbouring line. The
 * boxes are refilled from line_, which holds the line as last read or stored.
 */
#include "admin/screens/record_editor.h"

#include "admin/row_edits.h"
#include "forms/fields.h"
#include "forms/screen.h"
#include "shell/guard.h"
#include "store/pager.h"

#include <QGridLayout>

namespace velkor {
namespace {

/// A box for a value of any kind, read and set as a Value.
struct ValueBox {
    QWidget* widget = nullptr;
    std::function<Value()> get;
    std::function<void(const Value&)> set;
    std::function<void(Handler)> onLeft;
};

// The closures share the field pointer without owning it, so they may be called only while the
// widget lives.
template <class T>
ValueBox fieldBox(Field<T>* field)
{
    return {field, [field] { return Value(field->value()); }, [field](const Value& v) { field->setValue(v.as<T>()); },
            [field](Handler left) { field->onLeft(std::move(left)); }};
}

ValueBox boxFor(const Column& column)
{
    switch (column.type.kind) {
    case Value::Kind::Money: return fieldBox(new MoneyField);
    case Value::Kind::Decimal: return fieldBox(new Field<Decimal>);
    case Value::Kind::Integer: return fieldBox(new Field<qint64>);
    case Value::Kind::Date: return fieldBox(new DateField);
    case Value::Kind::Logical: {
        auto* box = checkBox({}, false);
        // The click is connected before a handler is known, so both closures share this slot:
        // onLeft() fills it later, and until then a click does nothing. setChecked() emits no
        // clicked signal, so showing a line does not store it.
        auto left = std::make_shared<Handler>();
        QObject::connect(box, &QCheckBox::clicked, box, [box, left] {
            if (*left)
                MainWindow::of(box).guard(*left);
        });
        return {box, [box] { return Value(box->isChecked()); },
                [box](const Value& v) { box->setChecked(v.as<bool>()); },
                [left](Handler handler) { *left = std::move(handler); }};
    }
    case Value::Kind::Text: break;
    }
    // Text columns end up here. Without a positive width the limit is 32767 characters.
    return fieldBox<QString>(new TextField(column.type.width > 0 ? column.type.width : 32767));
}

class RecordEditor : public Screen {
public:
    RecordEditor(Desk desk, const PaymentLine& line, const Where& rows)
        : Screen(desk.window, "payhist_editor", "Edit Payment Line"), desk_(desk), line_(line),
          pager_(desk.session.db(), tables::payhist, "contract", rows, true)
    {
        auto* fields = new QGridLayout;
        const auto& bound = tables::payhist.bound();
        // Rounds up to fill three columns from top to bottom. With 10 fields there are 4 to a
        // column, and field 5 lands in row 1, its label in grid column 2 and its box in 3.
        const int perColumn = int(bound.size() + 2) / 3;
        for (size_t i = 0; i < bound.size(); ++i) {
            ValueBox box = boxFor(bound[i].column);
            box.widget->setObjectName(bound[i].column.name);
            box.onLeft([this, i] { store(i); });
            fields->addWidget(label(bound[i].column.name), int(i) % perColumn, int(i) / perColumn * 2);
            fields->addWidget(box.widget, int(i) % perColumn, int(i) / perColumn * 2 + 1);
            boxes_.push_back(std::move(box));
        }
        setBody(column({group({}, fields), spare}));
        setWayBack("Close");
        addAction(button("&Previous Line", [this] { page(false); }));
        addAction(button("&Next Line", [this] { page(true); }));
        show();
    }

private:
    void show()
    {
        const auto& bound = tables::payhist.bound();
        for (size_t i = 0; i < bound.size(); ++i)
            boxes_[i].set(bound[i].get(line_));
    }

    void store(size_t field)
    {
        PaymentLine after = line_;
        tables::payhist.bound()[field].set(after, boxes_[field].get());
        // Leaving an unchanged box writes nothing.
        if (after == line_)
            return;
        try {
            storeEditedRow(desk_.session, tables::payhist, line_, after);
        } catch (...) {
            // line_ is still the old line here, so this puts its values back into the boxes before
            // the error goes on.
            show();
            throw;
        }
        // Moves on only after the write, as the next edit is compared with line_ and passes it as
        // the old row.
        line_ = after;
    }

    void page(bool forwards)
    {
        const auto next = forwards ? pager_.after(line_, 1) : pager_.before(line_, 1);
        // At either end of the rows the current line stays.
        if (next.empty())
            return;
        line_ = next.front();
        show();
    }

    Desk desk_;
    PaymentLine line_;
    Pager<PaymentLine> pager_;
    std::vector<ValueBox> boxes_;
};

} // namespace

void editPaymentLine(Desk desk, const PaymentLine& line, const QString& password, const Where& rows)
{
    if (!guardAccepts(desk.session, GuardedAction::EditPaymentLine, password)) {
        desk.window.message("Bad Password", "Velkor");
        return;
    }
    RecordEditor(desk, line, rows).run();
}

} // namespace velkor
