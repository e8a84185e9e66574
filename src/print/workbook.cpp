/*
 * Turns a report table into the bytes of an Excel workbook, working from the inside out. Each
 * sheet is first built as a run of records. The workbook-wide records are then written, the sheets
 * are joined on behind them, and the places kept for the sheets' offsets are filled in. That one
 * stream is at last wrapped in sectors, with a header and the tables that lead a reader to it.
 * Everything is built in memory, and the file is written only once the bytes are complete.
 */
#include "print/workbook.h"

#include "base/files.h"
#include "base/text.h"

#include <QtEndian>

#include <cstring>

// An Excel 5.0 file is a BIFF5 record stream named "Book" inside a compound document: a small file system of
// 512-byte sectors with a sector allocation table and a directory.
namespace velkor {
namespace {

class Records {
public:
    // A record is its type, the length of its body and the body. The length has 16 bits, so a body
    // may be at most 65,535 bytes.
    void add(quint16 type, const QByteArray& body)
    {
        put16(bytes_, type);
        put16(bytes_, quint16(body.size()));
        bytes_ += body;
    }
    [[nodiscard]] qsizetype size() const { return bytes_.size(); }
    QByteArray& bytes() { return bytes_; }

    static void put16(QByteArray& to, quint16 value)
    {
        char raw[2];
        qToLittleEndian(value, raw);
        to.append(raw, 2);
    }
    static void put32(QByteArray& to, quint32 value)
    {
        char raw[4];
        qToLittleEndian(value, raw);
        to.append(raw, 4);
    }
    static void putDouble(QByteArray& to, double value)
    {
        quint64 bits = 0;
        // The bits are copied into an integer of the same size, so that the byte order can be set
        // as for any whole number.
        std::memcpy(&bits, &value, sizeof bits);
        char raw[8];
        qToLittleEndian(bits, raw);
        to.append(raw, 8);
    }
    /// Excel 5.0 keeps text in the office's Windows code page, at most 255 characters in a cell.
    static QByteArray narrow(const QString& text) { return toWindows1252(text.left(255)); }

private:
    QByteArray bytes_;
};

enum Record : quint16 {
    Dimensions = 0x0200,
    Blank = 0x0201,
    Number = 0x0203,
    Label = 0x0204,
    BoolErr = 0x0205,
    Eof = 0x000A,
    CodePage = 0x0042,
    Window1 = 0x003D,
    Font = 0x0031,
    Format = 0x041E,
    Xf = 0x00E0,
    Style = 0x0293,
    BoundSheet = 0x0085,
    Window2 = 0x023E,
    Bof = 0x0809,
};

// Cell formats after the fifteen style formats that every workbook has.
constexpr quint16 generalXf = 15;
// These numbers are places in the list of Xf records, so they must follow the order in which
// globals() adds them: fifteen styles at 0 to 14, then general, date and money.
constexpr quint16 dateXf = 16;
constexpr quint16 moneyXf = 17;
// Not built in, unlike the money format, so globals() must write a Format record under this same
// number.
constexpr quint16 dateFormat = 164;
constexpr quint16 moneyFormat = 4; // built in: #,##0.00

// The record that opens each part of the stream: kind 0x0005 for the workbook-wide records, 0x0010
// for a sheet.
QByteArray bof(quint16 kind)
{
    QByteArray body;
    Records::put16(body, 0x0500);
    Records::put16(body, kind);
    Records::put16(body, 0x096C);
    Records::put16(body, 0x07C9);
    return body;
}

QByteArray xf(quint16 format, bool style)
{
    QByteArray body;
    Records::put16(body, 0); // font
    Records::put16(body, format);
    Records::put16(body, style ? 0xFFF5 : 0x0001); // a style, or a cell of the Normal style; locked
    body.append(char(0x20));                       // bottom-aligned, general
    body.append(char(style ? 0x00 : 0xF8));        // a cell states its own format, font, alignment and borders
    Records::put32(body, 0x000020C0);              // no fill: pattern colour 64, background 65
    Records::put32(body, 0);
    return body;
}

// Writes what all the sheets share. Cells refer to formats by position alone, so an Xf added or
// moved here changes how existing cells are shown unless the constants above move with it.
void globals(Records& book)
{
    book.add(Bof, bof(0x0005));
    QByteArray codePage;
    Records::put16(codePage, 1252);
    book.add(CodePage, codePage);
    QByteArray window;
    for (quint16 each : {0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
        Records::put16(window, each);
    book.add(Window1, window);
    for (int font = 0; font < 4; ++font) {
        QByteArray body;
        for (quint16 each : {200, 0, 0x7FFF, 400, 0})
            Records::put16(body, each);
        body.append(4, char(0));
        const QByteArray name = "Arial";
        body.append(char(name.size()));
        body += name;
        book.add(Font, body);
    }
    QByteArray format;
    Records::put16(format, dateFormat);
    const QByteArray pattern = "mm/dd/yyyy";
    format.append(char(pattern.size()));
    format += pattern;
    book.add(Format, format);
    for (int style = 0; style < 15; ++style)
        book.add(Xf, xf(0, true));
    book.add(Xf, xf(0, false));
    book.add(Xf, xf(dateFormat, false));
    book.add(Xf, xf(moneyFormat, false));
    QByteArray normal;
    // The high bit marks a built-in style, and the bits below it name Xf 0 as its format.
    Records::put16(normal, 0x8000);
    normal.append(char(0));
    normal.append(char(0xFF));
    book.add(Style, normal);
}

// Adds one cell as the record that suits its kind. Each body begins with row, column and format
// number in that order, so every case appends its format before its value.
void cell(Records& sheet, int row, int column, const Value& value)
{
    QByteArray body;
    Records::put16(body, quint16(row));
    Records::put16(body, quint16(column));
    switch (value.kind()) {
    case Value::Kind::Text: {
        const QByteArray text = Records::narrow(value.as<QString>());
        // An empty text writes no record at all, which leaves the cell empty.
        if (text.isEmpty())
            return;
        Records::put16(body, generalXf);
        Records::put16(body, quint16(text.size()));
        sheet.add(Label, body + text);
        return;
    }
    case Value::Kind::Integer:
        Records::put16(body, generalXf);
        Records::putDouble(body, double(value.as<qint64>()));
        sheet.add(Number, body);
        return;
    case Value::Kind::Money:
    case Value::Kind::Decimal:
        Records::put16(body, value.kind() == Value::Kind::Money ? moneyXf : generalXf);
        // The amount is held in hundredths: 12345 becomes 123.45. Money and plain decimals differ
        // only in the format they are shown with.
        Records::putDouble(body, double(value.as<Decimal>().hundredths()) / 100);
        sheet.add(Number, body);
        return;
    case Value::Kind::Date: {
        const QDate date = value.as<QDate>();
        Records::put16(body, dateXf);
        // An empty date still gets a record, so that the cell keeps its date format.
        if (date.isNull()) {
            sheet.add(Blank, body);
            return;
        }
        // Excel stores a date as a count of days. Counted from this day, 1 March 1900 is 61, as in
        // Excel, whose calendar has a 29 February 1900.
        Records::putDouble(body, double(QDate(1899, 12, 30).daysTo(date)));
        sheet.add(Number, body);
        return;
    }
    case Value::Kind::Logical:
        Records::put16(body, generalXf);
        body.append(char(value.as<bool>() ? 1 : 0));
        // Zero says that the byte before it is a truth value and not an error code.
        body.append(char(0));
        sheet.add(BoolErr, body);
        return;
    }
}

// Builds one sheet from the rows first up to, but not including, end. Row 0 holds the names, so
// table row first lands in sheet row 1.
QByteArray sheet(const ReportTable& table, size_t first, size_t end)
{
    Records sheet;
    sheet.add(Bof, bof(0x0010));
    QByteArray dimensions;
    Records::put16(dimensions, 0);
    // The bounds are one past the last row and column. The added one is the row of names: 16,383
    // table rows give 16,384.
    Records::put16(dimensions, quint16(end - first + 1));
    Records::put16(dimensions, 0);
    Records::put16(dimensions, quint16(table.columns.size()));
    Records::put16(dimensions, 0);
    sheet.add(Dimensions, dimensions);
    for (int column = 0; column < table.columns.size(); ++column)
        cell(sheet, 0, column, table.columns[column]);
    for (size_t row = first; row < end; ++row)
        for (size_t column = 0; column < table.rows[row].size(); ++column)
            cell(sheet, int(row - first + 1), int(column), table.rows[row][column]);
    QByteArray window;
    for (quint16 each : {0x06B6, 0, 0, 0, 0})
        Records::put16(window, each);
    sheet.add(Window2, window);
    sheet.add(Eof, {});
    return sheet.bytes();
}

QByteArray workbookStream(const ReportTable& table)
{
    constexpr size_t perSheet = rowsPerSheet - 1; // beneath the row of names
    std::vector<QByteArray> sheets;
    // 40,000 rows make sheets of 16,383, 16,383 and 7,234. An empty table still passes once,
    // because a workbook needs a sheet, and that sheet has only the names.
    for (size_t first = 0; first < table.rows.size() || sheets.empty(); first += perSheet)
        sheets.push_back(sheet(table, first, std::min(table.rows.size(), first + perSheet)));

    Records book;
    globals(book);
    std::vector<qsizetype> offsetPlaces;
    for (size_t each = 0; each < sheets.size(); ++each) {
        const QByteArray name = "Sheet" + QByteArray::number(qulonglong(each) + 1);
        QByteArray body(4, char(0)); // where the sheet begins, filled in below
        body.append(char(0));
        body.append(char(0));
        body.append(char(name.size()));
        body += name;
        // The offset is the first field of the body, four bytes on from the record's start, after
        // its type and length. The place must be noted before the record is added.
        offsetPlaces.push_back(book.size() + 4);
        book.add(BoundSheet, body);
    }
    book.add(Eof, {});
    QByteArray& bytes = book.bytes();
    for (size_t each = 0; each < sheets.size(); ++each) {
        // A sheet begins where the stream now ends, so its offset is set just before it is joined
        // on. Places are kept as positions, not pointers, since the bytes may move as they grow.
        qToLittleEndian(quint32(bytes.size()), bytes.data() + offsetPlaces[each]);
        bytes += sheets[each];
    }
    // A stream under 4,096 bytes would belong in the mini stream; padding keeps every stream in plain sectors.
    if (bytes.size() < 4096)
        bytes.append(4096 - bytes.size(), char(0));
    return bytes;
}

// The marks that stand in place of a sector number, taken from the top of the range so that no
// real sector has them.
constexpr quint32 freeSector = 0xFFFFFFFF;
constexpr quint32 endOfChain = 0xFFFFFFFE;
constexpr quint32 fatSector = 0xFFFFFFFD;
constexpr quint32 difatSector = 0xFFFFFFFC;
constexpr quint32 noStream = 0xFFFFFFFF;
constexpr int sectorSize = 512;

// One directory entry of exactly 128 bytes. The name fills 64 of them with its closing zero, so it
// may have at most 31 characters; its stated length counts that zero, making "Book" 10 bytes.
QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray entry;
    for (QChar each : name)
        Records::put16(entry, each.unicode());
    entry.append(64 - entry.size(), char(0));
    Records::put16(entry, quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2));
    entry.append(char(type));
    entry.append(char(1)); // black
    Records::put32(entry, noStream);
    Records::put32(entry, noStream);
    Records::put32(entry, child);
    entry.append(16 + 4 + 16, char(0)); // class, state and times
    Records::put32(entry, start);
    Records::put32(entry, size);
    Records::put32(entry, 0);
    return entry;
}

// Lays out the header, then the stream, one directory sector, the allocation table and any DIFAT
// sectors. Sectors are numbered from the one after the header, so the order of writing must match
// the numbers worked out here.
QByteArray compoundDocument(QByteArray stream)
{
    // Taken before the stream is filled up to whole sectors, so that the directory states the
    // length without that filling.
    const auto length = quint32(stream.size());
    const quint32 streamSectors = (length + sectorSize - 1) / sectorSize;
    stream.append(qsizetype(streamSectors) * sectorSize - stream.size(), char(0));
    constexpr quint32 perFat = sectorSize / 4;
    constexpr quint32 perDifat = perFat - 1; // the last entry points to the next DIFAT sector
    quint32 fats = 1;
    quint32 difats = 0;
    // The allocation table also has entries for its own sectors, so its size is found by repeating
    // until it settles. With 127 stream sectors, one table sector makes 129 in all, which needs
    // two; two make 130, which still needs two. The counts start at their least and only grow.
    for (;;) {
        const quint32 total = streamSectors + 1 + fats + difats;
        const quint32 neededFats = (total + perFat - 1) / perFat;
        const quint32 neededDifats = neededFats > 109 ? (neededFats - 109 + perDifat - 1) / perDifat : 0;
        if (neededFats == fats && neededDifats == difats)
            break;
        fats = neededFats;
        difats = neededDifats;
    }
    const quint32 directory = streamSectors;
    const quint32 firstFat = directory + 1;
    const quint32 firstDifat = firstFat + fats;

    std::vector<quint32> fat(size_t(fats) * perFat, freeSector);
    // Each entry names the sector that follows: for eight sectors, 0 leads to 1 and so on to 7,
    // which ends the chain.
    for (quint32 each = 0; each < streamSectors; ++each)
        fat[each] = each + 1 == streamSectors ? endOfChain : each + 1;
    fat[directory] = endOfChain;
    for (quint32 each = 0; each < fats; ++each)
        fat[firstFat + each] = fatSector;
    for (quint32 each = 0; each < difats; ++each)
        fat[firstDifat + each] = difatSector;

    QByteArray file;
    file += QByteArray::fromHex("D0CF11E0A1B11AE1");
    file.append(16, char(0));
    // The last two are powers of two: 9 gives the sectors of 512 bytes, 6 the mini sectors of 64.
    // The fields up to the end of the 109 table places below fill exactly 512 bytes.
    for (quint16 each : {0x003E, 0x0003, 0xFFFE, 9, 6})
        Records::put16(file, each);
    file.append(6, char(0));
    for (quint32 each : {0U, fats, directory, 0U, 4096U, endOfChain, 0U, difats ? firstDifat : endOfChain, difats})
        Records::put32(file, each);
    // The header itself lists the first 109 sectors of the allocation table; only those beyond
    // need DIFAT sectors.
    for (quint32 each = 0; each < 109; ++each)
        Records::put32(file, each < fats ? firstFat + each : freeSector);

    file += stream;
    // The root's child is 1, the place of "Book" in this directory. The stream starts at sector 0,
    // and the root has no chain because there is no mini stream.
    QByteArray entries =
        directoryEntry("Root Entry", 5, 1, endOfChain, 0) + directoryEntry("Book", 2, noStream, 0, length);
    // Four entries fill a sector, so two unused ones follow.
    while (entries.size() < sectorSize)
        entries += directoryEntry({}, 0, noStream, 0, 0);
    file += entries;
    for (quint32 each : fat)
        Records::put32(file, each);
    for (quint32 sector = 0; sector < difats; ++sector) {
        for (quint32 each = 0; each < perDifat; ++each) {
            // Carries on from the header's 109: the first DIFAT sector lists table sectors 109 to
            // 235, the second begins at 236. Places past the last are marked free.
            const quint32 fatIndex = 109 + sector * perDifat + each;
            Records::put32(file, fatIndex < fats ? firstFat + fatIndex : freeSector);
        }
        Records::put32(file, sector + 1 < difats ? firstDifat + sector + 1 : endOfChain);
    }
    return file;
}

} // namespace

QByteArray excelWorkbook(const ReportTable& table)
{
    return compoundDocument(workbookStream(table));
}

void writeWorkbook(const ReportTable& table, const QString& path)
{
    writeFile(path, excelWorkbook(table));
}

} // namespace velkor
