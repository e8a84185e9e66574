/*
 * Looks up the parcels of a typed contract number, lets the user pick one and gives it a new
 * number. Both buttons read the contract field at the moment they are pressed, and the change
 * button runs the search again so that the list shows what is now stored.
 */
#include "admin/screens/parcel_number_screen.h"

#include "admin/parcel_rename.h"
#include "forms/fields.h"
#include "forms/screen.h"

#include <QListWidget>

namespace velkor {

void changeparcelnumbers(Desk desk)
{
    Screen screen(desk.window, "changeparcelnumbers", "Change Parcel Numbers");
    auto* contract = new TextField(32767);
    auto* parcels = new QListWidget;
    parcels->setObjectName("parcels");
    auto* renamed = new TextField(32767);
    const auto search = [desk, contract, parcels] {
        // addItems() appends, so without the clearing a second search would add to the first one's
        // parcels.
        parcels->clear();
        parcels->addItems(parcelNumbersOf(desk.session, contract->value()));
    };
    auto* content = new QWidget;
    content->setLayout(column(
        {group("Contract",
               row({growing(captioned({{"Contract number:", contract}})), button("&Search Contract Number", search)})),
         growing(group("Parcels of the contract", parcels)),
         group("Rename", row({growing(captioned({{"New parcel number:", renamed}})),
                              button(
                                  "&Change Parcel Number",
                                  [desk, contract, parcels, renamed, search] {
                                      const QListWidgetItem* chosen = parcels->currentItem();
                                      // The text is copied now because search() below empties the
                                      // list and deletes the chosen item. With nothing selected
                                      // the old number goes on as an empty text.
                                      const QString old = chosen ? chosen->text() : QString();
                                      const ParcelRenamed changed =
                                          changeParcelNumber(desk.session, contract->value(), old, renamed->value());
                                      search();
                                      // A change that touched no rows is still reported, with a
                                      // warning icon.
                                      desk.window.message(renameTold(changed, contract->value(), old, renamed->value()),
                                                          "Information",
                                                          changed.rows() > 0 ? Icon::Information : Icon::Warning);
                                  },
                                  "primary")}))}));
    screen.setBody(centred(content, 760));
    screen.setWayBack("Quit");
    screen.startAt(contract);
    screen.run();
}

} // namespace velkor
