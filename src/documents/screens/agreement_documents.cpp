/*
 * Settles who signs an installment agreement and shows it, either as a filled rich-text document
 * opened on the desktop or as a report preview. The Kestrow path passes no signer, which leaves
 * the office's first letter name. The Tiverane path asks first and then goes by the number of
 * parcels.
 */
#include "documents/screens/agreement_documents.h"

#include "forms/fields.h"
#include "forms/screen.h"

#include <QUrl>

namespace velkor {
namespace {

void openDocument(Desk desk, const ContractPapers& papers, const std::optional<Signer>& signer)
{
    // The papers are const, so the residence is replaced in a copy and the caller's contract keeps
    // its own address.
    ContractPapers filled = papers;
    filled.temp_con.resi_addr = residenceForAgreement(filled.temp_con);
    desk.window.outside().openAddress(
        QUrl::fromLocalFile(writeAgreementDocument(desk.session.db(), desk.session.folders, filled, signer)));
}

} // namespace

Signer chooseSigner(Desk desk)
{
    const CommonSettings office = desk.session.common();
    std::vector<Signer> slots;
    for (const auto& [name, title] :
         {std::pair(office.let_name1, office.let_title1), std::pair(office.let_name2, office.let_title2),
          std::pair(office.let_name3, office.let_title3)}) {
        // Blank names are dropped with their titles, which keeps names and slots index for index.
        // With name 1 blank and name 2 filled, slot 0 is name 2.
        if (!name.trimmed().isEmpty())
            slots.push_back({name.trimmed(), title.trimmed()});
    }
    if (slots.empty())
        return {office.let_name1.trimmed(), office.let_title1.trimmed()};
    QStringList names;
    for (const Signer& slot : slots)
        names << slot.name;
    Screen dialog(desk.window, "InstallAgreementSignature", "Signature Name", Screen::Dialog);
    auto* title = new Readout(slots.front().title);
    title->setObjectName("title");
    size_t chosen = 0;
    auto* name = choice(names, [&](const QString& picked) {
        // indexOf gives -1 for a text not in the list, which as size_t would be a huge index; the
        // max makes it 0.
        chosen = size_t(std::max<qsizetype>(0, names.indexOf(picked)));
        title->setValue(slots[chosen].title);
    });
    name->setObjectName("name");
    dialog.setBody(column({label("Select the name and title to appear on the aggreement."),
                           captioned({{"Name", name}, {"Title", title}})}));
    dialog.addAction(button(
        "Select", [&] { dialog.finish(); }, "primary"));
    dialog.startAt(name);
    dialog.run();
    return slots[chosen];
}

void kestrowInstallAgreement(Desk desk, const ContractPapers& papers)
{
    openDocument(desk, papers, std::nullopt);
}

void tiveraneInstallAgreement(Desk desk, const ContractPapers& papers)
{
    const Signer signer = chooseSigner(desk);
    // An empty parcel list takes the report path too.
    if (papers.temp_prop.size() > 1)
        return openDocument(desk, papers, signer);
    auto reports = agreementReports(papers);
    Report report = std::move(reports.front());
    report.layout = "TiveraneInstallmentAgreement";
    report.values["gssignaturename"] = signer.name;
    report.values["gssignaturetitle"] = signer.title;
    desk.preview(std::move(report));
}

} // namespace velkor
