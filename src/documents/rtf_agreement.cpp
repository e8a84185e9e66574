/*
 * Turns a county's template into a contract's rich-text agreement by replacing its placeholders.
 * writeAgreementDocument drives the work: the county gives a key, the key names a template file in
 * the data folder, and the filled text goes to the local folder. A missing template file is first
 * seeded through defaultTemplate. From then on the file on disk is what counts, so a later change
 * to the stored row matters only where that file is missing or blank.
 */
#include "documents/rtf_agreement.h"

#include "base/dates.h"
#include "base/files.h"
#include "base/text.h"
#include "documents/long_dates.h"
#include "print/rich_text.h"
#include "shell/profile.h"
#include "store/office_tables.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace velkor {
namespace {

/// A name that stays a name: no folder separators, no "..", nothing Windows refuses in a file name.
QString fileNamePart(QString name)
{
    // Each match becomes one underscore and ".." is a single match, so "../x" turns into "__x",
    // while a lone dot as in "A.B" stays.
    static const QRegularExpression unsafe(R"([\\/:*?"<>|\x00-\x1f]|\.\.)");
    name.replace(unsafe, "_");
    return name.trimmed();
}

// Gives empty bytes when no layout has that name, which defaultTemplate takes as the sign to try
// its next source.
QByteArray builtIn(const QString& key)
{
    QFile file(":/layouts/" + fileNamePart(key).toLower() + ".rtf");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString templateKey(const QString& county)
{
    const Profile profile(county);
    if (profile.is(Tiverane))
        return "tiverane";
    if (profile.is(Kestrow))
        return "kestrow";
    // An unrecognised county is its own key and keeps its letter case; builtIn lowers it because
    // resource paths are case-sensitive.
    return county.trimmed();
}

QByteArray defaultTemplate(Database& db, const QString& key)
{
    // The key's own built-in layout comes before the stored "kestrow" row, since both sources are
    // tried for one key before the next. A row holding only blanks counts as absent.
    for (const QString& each : {key, QString("kestrow")}) {
        const auto row = db.first(tables::rtftemplates, {"county = ?", {each}});
        if (row && !row->template_.trimmed().isEmpty())
            return row->template_.toLatin1();
        if (const QByteArray text = builtIn(each); !text.isEmpty())
            return text;
    }
    return builtIn("kestrow");
}

QByteArray fillAgreement(const QByteArray& rtf, const ContractPapers& papers, const Signer& signer)
{
    const Contract& c = papers.temp_con;
    const CommonSettings& office = papers.office;
    const QDate exe = c.execution_;
    // A contract not yet executed leaves its date to be written in by hand.
    const auto ofDate = [&exe](const QString& part, const char* blank) { return exe.isValid() ? part : blank; };
    QString parcels;
    for (const Parcel& parcel : papers.temp_prop)
        parcels += parcel.parcel_no.trimmed() + ", ";
    parcels = withoutTrailingBlanks(parcels);
    const Schedule whole = contractRows(papers.amort);
    const QString percent = c.down_p.asPercentOf(c.tot_del_am).toString().rightJustified(5);

    // Values stay plain text here and are escaped once, in the loop below. The town is the first
    // parcel's, and an empty list is checked for because front() needs an element.
    const std::vector<std::pair<const char*, QString>> placeholders{
        {"<%contract number%>", c.ctl_no.trimmed()},
        {"<%day%>", ofDate(QString::number(exe.day()), "______")},
        {"<%day2%>", ofDate(dayWithSuffix(exe), "______")},
        {"<%month%>", ofDate(QLocale(QLocale::English).standaloneMonthName(exe.month()), "____________________")},
        {"<%year%>", ofDate(QString::number(exe.year()), "________")},
        {"<%county%>", office.county.trimmed()},
        {"<%county address%>",
         office.address_1.trimmed() + " " + office.address_2.trimmed() + " " + office.address_3.trimmed()},
        {"<%owner%>", c.first_name.trimmed() + " " + c.last_name.trimmed()},
        {"<%address%>", c.resi_addr.trimmed()},
        {"<%town name%>", papers.temp_prop.empty() ? QString() : papers.temp_prop.front().town_name.trimmed()},
        {"<%taxmap numbers%>", parcels + " and "},
        {"<%down payment%>", c.down_p.toString()},
        {"<%number payments%>", QString::number(c.num_p)},
        {"<%term%>", QString::number(c.term_of_ag)},
        {"<%balance due%>", c.owed_aft_d.toString()},
        {"<%payment amount%>", c.payment_am.toString()},
        {"<%payment date%>", formatDate(c.p_start_da)},
        {"<%representative%>", signer.name},
        {"<%rep title%>", signer.title},
        {"<%percent%>", percent},
        {"<%total due%>", sum(whole, &ScheduleRow::payment).toString()},
        // Beside those, what an agreement must state that they do not: the whole amount owed, its rate of interest.
        {"<%amount owed%>", c.tot_del_am.toString()},
        {"<%interest rate%>", Value(c.int_rate).toString()},
    };
    // Rich text is ASCII; what is beyond it is escaped.
    QString text = QString::fromLatin1(rtf);
    for (const auto& [placeholder, value] : placeholders)
        text.replace(placeholder, rtfEscaped(value));
    // The taxes by parcel and year, a line each, as the printed agreements list them.
    QStringList years;
    // Each line is escaped before the join; escaping the joined text would also escape the "\line"
    // control words.
    for (const QString& line : taxYearLines(papers))
        years << rtfEscaped(line);
    text.replace("<%taxes owed%>", years.join("\\line "));
    return text.toLatin1();
}

QString writeAgreementDocument(Database& db, const Folders& folders, const ContractPapers& papers,
                               const std::optional<Signer>& signer)
{
    const QString key = templateKey(papers.office.county);
    const QString templatePath = QDir(folders.data).filePath(fileNamePart(key) + ".rtf");
    if (!QFile::exists(templatePath))
        writeFile(templatePath, defaultTemplate(db, key));
    // When the file is blank, the default serves this document only and the file stays as it is.
    QByteArray rtf = readFile(templatePath);
    if (rtf.trimmed().isEmpty()) // an emptied template would make an empty agreement
        rtf = defaultTemplate(db, key);
    const Signer chosen =
        signer.value_or(Signer{papers.office.let_name1.trimmed(), papers.office.let_title1.trimmed()});
    // Key and number are joined before cleaning: "kestrow" with "12/7" gives "kestrow12_7.rtf".
    const QString document =
        QDir(folders.local).filePath(fileNamePart(key + papers.temp_con.ctl_no.trimmed()) + ".rtf");
    writeFile(document, fillAgreement(rtf, papers, chosen));
    return document;
}

} // namespace velkor
