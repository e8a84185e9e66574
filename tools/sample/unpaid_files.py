#!/usr/bin/python3
# Writes the tax files of a customer's unpaid-tax program, as that program keeps them, into a folder:
# unpaid.dbf (the serial list), taxbase.dbf and taxphist.dbf. With a count, as many more parcels follow.
#     unpaid_files.py FOLDER [COUNT]
import dbf, os, random, sys

folder = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 0
os.makedirs(folder, exist_ok=True)
os.chdir(folder)

unpaid = dbf.Table('unpaid', 'town_name C(2); sbl C(30); owner1 C(40); owner2 C(40); addr1 C(40); addr2 C(40); '
                   'addr3 C(40); addr4 C(40); pidyr N(4,0); coamt N(12,2); interest N(12,2); fee N(10,2)',
                   dbf_type='db3', codepage='cp1252')
unpaid.open(dbf.READ_WRITE)
for row in [
    ('AB', '12.1-1-1', 'SMITH JOHN A', 'SMITH MARY', '12 MAIN ST', 'ASHBY, NY 13021', '', '', 2023, 400.00, 40.00, 5.00),
    ('AB', '12.1-1-1', 'SMITH JOHN A', 'SMITH MARY', '12 MAIN ST', 'ASHBY, NY 13021', '', '', 2024, 500.00, 25.00, 0),
    ('AB', '12.1-1-1', 'SMITH JOHN A', 'SMITH MARY', '12 MAIN ST', 'ASHBY, NY 13021', '', '', 2025, 0, 0, 15.00),
    ('AB', '12.1-1-2', 'OBRIEN', '', 'C/O JANE OBRIEN', 'PO BOX 7', 'BROOK, NY 13022-1234', '', 2024, 300.00, 30.00, 0),
    ('CD', '7.-2-3', 'ADAMS ANN', '', '4 ELM RD', 'COLDDALE, NY 13024', '', '', 2007, 120.00, 12.00, 0),
]:
    unpaid.append(row)
random.seed(count)
for n in range(count):
    year = 2020 + n % 6
    unpaid.append(('EF', '%d.%d-1-%d' % (n // 1000, n % 1000, n % 7), 'OWNER%06d ANN' % n, '', '%d HILL RD' % n,
                   'ASHBY, NY 13021', '', '', year, random.randint(100, 90000) / 100, 10.00, 0))
unpaid.close()

taxbase = dbf.Table('taxbase', 'seq C(30); swiss C(6); printkey C(30); acntno C(10); owner C(40); address_1 C(40); '
                    'address_2 C(40); address_3 C(40); address_4 C(40)', dbf_type='db3', codepage='cp1252')
taxbase.open(dbf.READ_WRITE)
taxbase.append(('412000100.1-1-7', '412000', '100.1-1-7', 'A100', 'HALVERSEN MARGIT', '118 OLD QUARRY RD',
                'ALDERDALE, NY 13021', '', ''))
taxbase.append(('4122007.2-1-9', '412200', '7.2-1-9', 'B200', "O'BRIEN PAT", 'ESTATE OF PAT OBRIEN',
                '9 BROOK LN', 'BIRCHFIELD, NY 13022', ''))
taxbase.append(('4122007.2-1-10', '412200', '7.2-1-10', 'B201', 'PAID UP', '1 MAIN ST', 'BIRCHFIELD, NY 13022',
                '', ''))
taxbase.close()

history = dbf.Table('taxphist', 'seq C(30); taxyear C(4); totaltax N(12,2); penalty N(12,2); servicechg N(10,2); '
                    'fees N(10,2); swiss C(6); printkey C(30); acntno C(10); owner C(40)',
                    dbf_type='db3', codepage='cp1252')
history.open(dbf.READ_WRITE)
for row in [
    ('412000100.1-1-7', '2024', 600.00, 30.00, 5.00, 2.50),
    ('412000100.1-1-7', '2024', 150.00, 7.50, 0, 0),
    ('412000100.1-1-7', '2025', 800.00, 0, 0, 0),
    ('4122007.2-1-9', '2025', 210.00, 21.00, 0, 0),
    ('4122007.2-1-10', '2025', 0, 0, 12.00, 0),
]:
    history.append(row + ('', '', '', ''))
history.close()
