#pragma once

#include "documents/contract_documents.h"
#include "platform/folders.h"
#include "store/database.h"

namespace velkor {

/// Who signs the agreement for the office.
struct Signer {
    QString name;
    QString title;
};

/// The template a county's agreement document is filled from: "tiverane", "kestrow", or the county value itself.
[[nodiscard]] QString templateKey(const QString& county);
/// The template's default text: the office's row of `rtftemplates` for the key, else the built-in one, else those
/// of "kestrow"; never empty.
[[nodiscard]] QByteArray defaultTemplate(Database& db, const QString& key);

/// The template with its placeholders filled from the contract. Values are escaped for rich text.
[[nodiscard]] QByteArray fillAgreement(const QByteArray& rtf, const ContractPapers& papers, const Signer& signer);

/// `parsertfagreement`: seeds the template file in the data folder when missing, fills it, and writes the
/// agreement document into the local folder, replacing an older one. Answers the document's path. The key and the
/// contract number make only a file name, never a path out of those folders.
QString writeAgreementDocument(Database& db, const Folders& folders, const ContractPapers& papers,
                               const std::optional<Signer>& signer = std::nullopt);

} // namespace velkor
